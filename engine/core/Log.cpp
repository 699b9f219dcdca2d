/*
 * Builds one entry per message, prints it to stderr while echo is on, and copies it into each live
 * capture. Captures register themselves on construction and leave on destruction, so the shared
 * state holds plain pointers it does not own. The counting methods read a capture's own entries.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"

namespace Engine {
namespace {

struct LogState {
    bool echo = true;
    std::vector<LogCapture*> captures;
};

// Built on first use, so a message logged while other files' globals are still being initialised
// finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogEntry entry{level, std::string(message), {}, 0};
    // The name and id are copied, so an entry stays readable after its object is gone; without a
    // context they stay empty and 0.
    if (context) {
        entry.contextName = context->GetName();
        entry.contextId = context->GetInstanceID();
    }
    LogState& state = State();
    if (state.echo) {
        if (context)
            std::fprintf(stderr, "[%s] %s (%s #%d)\n", LevelName(level), entry.message.c_str(),
                         entry.contextName.c_str(), entry.contextId);
        else
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    }
    for (LogCapture* capture : state.captures) capture->entries.push_back(entry);
}

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

LogCapture::LogCapture() { State().captures.push_back(this); }

// Without this the next Write would push into a dead capture. Removal is by address, so captures
// may end in any order.
LogCapture::~LogCapture() {
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

int LogCapture::Count(LogLevel level, std::string_view message) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message == message;
    }));
}

// An empty text is found in every message, so it counts the whole level.
int LogCapture::CountContaining(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace Engine
