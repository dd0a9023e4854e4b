// Running the game program from a test: environment variables set for the programs that the
// test starts, and put back afterwards.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace gmtest {

class EnvSet {
public:
    EnvSet(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvSet() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvSet(const EnvSet&) = delete;
    EnvSet& operator=(const EnvSet&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace gmtest
