#include "platform/problem_report.h"

namespace platform::ProblemReport {
namespace {
std::function<std::string()> g_save;
}

void SetHandler(std::function<std::string()> save) {
    g_save = std::move(save);
}

bool Available() {
    return static_cast<bool>(g_save);
}

std::string Save() {
    return g_save ? g_save() : std::string();
}

}  // namespace platform::ProblemReport
