// `quib analytics export [--data-dir DIR]`: writes every analytics record kept on this
// device (<data dir>/analytics.db) to standard output, one JSON object a line, oldest first
// (docs/services.md gives the schema).
#pragma once

#include <ostream>

namespace app {

// Whether argv asks for the analytics command (argv[1] is "analytics").
bool IsAnalyticsCommand(int argc, char** argv);
// Runs it; returns the exit code (0 written, 1 no readable file, 2 bad arguments).
int RunAnalyticsCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace app
