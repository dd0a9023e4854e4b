// The words of the commentary archive: each word code (the recording "<code>.raw") with the
// English text that espeak-ng speaks for it.
#pragma once
#include <map>
#include <string>

#include "datakit/speech.h"

namespace kit {

std::map<std::string, SpeechRequest> commentary_words();

}  // namespace kit
