#include "Game/sndlib/sndstream.h"

#include <cstring>

#include "platform/heap.h"
#include "platform/host/audio.h"

namespace {

uint32_t half_of(const SoundBuffer* b) { return b->length / 2; }

// The silence of the buffer's format: 128 for 8-bit unsigned samples, 0 for 16-bit signed ones.
uint8_t silence_of(const SoundBuffer* b) { return b->bits == 8 ? 128 : 0; }

// The storage of half a buffer, taken at the first need and kept; false when none can be had.
bool take_storage(SoundBuffer* b) {
    if (!b->stream_storage) b->stream_storage = static_cast<uint8_t*>(GM_ALLOC(half_of(b)));
    return b->stream_storage != nullptr;
}

}  // namespace

SoundBuffer* SB_create_streamed_buffer(SoundBuffer** owner, FileHandle file, int32_t channels, int32_t samples_per_sec,
                                       int32_t bits, uint32_t length) {
    SoundBuffer* b = SB_create_buffer(owner, channels, samples_per_sec, bits, length);
    if (!b) {
        if (file != INVALID_FILE_HANDLE) file_close(file);
        return nullptr;
    }
    b->stream = file;
    b->loop_point = -1;
    return b;
}

void SB_read_stream(SoundBuffer* buffer, int32_t from_loop_point) {
    if (!buffer || buffer->stream == INVALID_FILE_HANDLE || !buffer->stream_storage) return;
    const uint32_t half = half_of(buffer);
    if (!from_loop_point) {
        int32_t got = file_read(buffer->stream, buffer->stream_storage, half);
        buffer->bytes_read = got > 0 ? uint32_t(got) : 0;
        return;
    }
    // From the loop point: read on until the half is full, going round the loop as often as it
    // takes; a loop with no data behind it ends the reading.
    while (buffer->bytes_read < half) {
        if (file_seek(buffer->stream, 44 + int64_t(buffer->loop_point)) < 0) break;
        int32_t got = file_read(buffer->stream, buffer->stream_storage + buffer->bytes_read, half - buffer->bytes_read);
        if (got <= 0) break;
        buffer->bytes_read += uint32_t(got);
    }
    buffer->half_complete = 1;
}

void SB_finish_stream_half(SoundBuffer* buffer) {
    const uint32_t half = half_of(buffer);
    if (buffer->bytes_read < half && buffer->loop_point >= 0) SB_read_stream(buffer, 1);
    if (buffer->bytes_read < half) {
        std::memset(buffer->stream_storage + buffer->bytes_read, silence_of(buffer), half - buffer->bytes_read);
        if (buffer->bytes_read == 0 && buffer->loop_point < 0) buffer->state |= SB_STATE_END_OF_DATA;
    }
    buffer->half_complete = 1;
}

int32_t SB_refill_stream_half(SoundBuffer* buffer, uint32_t offset, int32_t last_filled) {
    if (!buffer || !buffer->stream_storage) return 0;
    if (buffer->stream != INVALID_FILE_HANDLE) {
        SB_read_stream(buffer, 0);
        SB_finish_stream_half(buffer);
    } else if (!buffer->half_complete) {
        return 0;  // nothing to load: no stream and no data handed in
    }
    if (!SB_load_buffer(buffer, offset, buffer->stream_storage, half_of(buffer))) return 0;
    buffer->last_filled = last_filled;
    buffer->half_complete = 0;
    return 1;
}

int32_t SB_play_streamed_buffer(SoundBuffer* buffer, int32_t destroy_when_done) {
    if (!buffer) {
        SND_message(3, "SB_play_streamed_buffer()", "Error: Sound buffer not defined.");
        return 0;
    }
    if (buffer->stream != INVALID_FILE_HANDLE) {
        if (!take_storage(buffer)) {
            SND_message(2, "SB_play_streamed_buffer()", "Error: Could not allocate temporary storage.");
            return 0;
        }
        buffer->state &= ~uint32_t(SB_STATE_END_OF_DATA);
        SB_read_stream(buffer, 0);
        SB_finish_stream_half(buffer);
    }
    int32_t primed = 0;
    if (buffer->half_complete && buffer->stream_storage) {
        primed = SB_load_buffer(buffer, 0, buffer->stream_storage, half_of(buffer)) ? 1 : 0;
        buffer->half_complete = 0;
    }
    if (!primed) {
        SND_message(2, "SB_play_streamed_buffer()", "Error: Could not prime the stremed buffer with data.");
    }
    // A stream that ended while priming still plays its first half; the end test stops it.
    uint32_t end = buffer->state & SB_STATE_END_OF_DATA;
    buffer->last_filled = primed;
    buffer->last_refill = primed;
    buffer->underrun = 0;
    buffer->state = SB_STATE_PLAY_STREAMED | (destroy_when_done ? uint32_t(SB_STATE_AUTO_DESTROY) : 0u) | end;
    return 1;
}

void SB_set_streamed_loop(SoundBuffer* buffer, int32_t data_offset) {
    if (!buffer || buffer->stream == INVALID_FILE_HANDLE) {
        SND_message(3, "SB_set_streamed_loop()", "Error: Could not set streamed loop point.");
        return;
    }
    buffer->loop_point = data_offset;
}

void SB_set_stream_data(SoundBuffer* buffer, uint8_t* memory, uint32_t count) {
    if (!buffer || !memory) return;
    // The bytes are copied into the buffer's own storage, the rest of the half made silent: a
    // refill loads a whole half, and the caller's memory need not outlive the call.
    if (!take_storage(buffer)) return;
    const uint32_t half = half_of(buffer);
    buffer->bytes_read = count < half ? count : half;
    std::memcpy(buffer->stream_storage, memory, buffer->bytes_read);
    std::memset(buffer->stream_storage + buffer->bytes_read, silence_of(buffer), half - buffer->bytes_read);
    buffer->half_complete = 1;
}

void SB_service_stream(SoundBuffer* buffer) {
    const uint32_t half = half_of(buffer);
    const bool first = SB_get_position(buffer) < half;
    if (first && buffer->last_filled == 1) {
        buffer->last_refill = SB_refill_stream_half(buffer, half, 0);
    } else if (!first && buffer->last_filled == 0) {
        buffer->last_refill = SB_refill_stream_half(buffer, 0, 1);
    } else if (!buffer->last_refill) {
        if (!buffer->underrun) {
            host::Mixer* mixer = SND_machine.device;
            if (mixer) {
                host::AudioLock lock;
                mixer->stop(buffer->voice);
            }
            buffer->underrun = 1;
        } else {
            buffer->last_refill = SB_refill_stream_half(buffer, first ? 0 : half, first ? 1 : 0);
            if (buffer->last_refill) {
                host::Mixer* mixer = SND_machine.device;
                if (mixer) {
                    host::AudioLock lock;
                    mixer->play(buffer->voice, true);  // on from the cursor
                }
                buffer->underrun = 0;
            }
        }
    }
}

void SB_check_stream_end(SoundBuffer* buffer) {
    const bool first = SB_get_position(buffer) < half_of(buffer);
    if (first == (buffer->last_filled == 1)) buffer->state |= SB_STATE_STOP;
}
