/*
 * Formats log lines to standard error with a level tag and passes the untagged text on to an
 * optional sink, both behind one global switch.
 */
#include "platform/log.h"

#include <cstdio>

namespace platform::Log {
namespace {
bool g_enabled = true;
std::function<void(LogLevel, const std::string&)> g_sink;

void Write(LogLevel level, const std::string& text) {
    if (!g_enabled) return;
    // Indexed by the numeric value of LogLevel, so the order must match the enum.
    static const char* kTag[] = {"info", "warning", "error"};
    std::fprintf(stderr, "[%s] %s\n", kTag[static_cast<int>(level)], text.c_str());
    if (g_sink) g_sink(level, text);
}
}  // namespace

void Info(const std::string& text) {
    Write(LogLevel::Info, text);
}
void Warning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void Error(const std::string& text) {
    Write(LogLevel::Error, text);
}
void SetEnabled(bool on) {
    g_enabled = on;
}
bool Enabled() {
    return g_enabled;
}
void SetSink(std::function<void(LogLevel, const std::string&)> sink) {
    g_sink = std::move(sink);
}

}  // namespace platform::Log
