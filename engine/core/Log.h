#pragma once
// Engine logging: every message goes to stderr and to each live LogCapture.
// A context object names where the message comes from (its name and instance id are printed).
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string contextName;  // empty when no context was given
    int contextId = 0;
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // When false, messages reach captures only (tests keep their output readable).
    static void SetEchoToStderr(bool echo);
};

// Records every message written while it lives. Captures nest; each sees all messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    // How many entries of this level have exactly this message.
    int Count(LogLevel level, std::string_view message) const;
    // How many entries of this level contain this text.
    int CountContaining(LogLevel level, std::string_view text) const;
    int CountLevel(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries;
};

}  // namespace Engine
