// quib-collector: the studio's collector (docs/studio.md).
//   quib-collector --clickhouse HOST:PORT[,HOST:PORT...] --config FILE [--listen HOST:PORT]
//                  [--schema FILE] [--site DIR] [--max-body BYTES] [--max-inflated BYTES]
// Listens on 127.0.0.1 unless --listen names another address; port 0 picks a free one.
// Prints "collector: http://HOST:PORT/" on standard output once it listens.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "collector.h"

namespace {
// A signal handler receives nothing but the signal's number, so it reaches the collector through
// this pointer.
studio::Collector* gCollector = nullptr;

// Stop() ends the blocking Serve() in main, which then logs "stopped" and returns 0.
void OnSignal(int) {
    if (gCollector) gCollector->Stop();
}

// Returns 2 for main to pass on, which keeps a wrong command line apart from the 1 of a failed
// start.
int Usage(const char* why) {
    std::fprintf(stderr,
                 "quib-collector: %s\nusage: quib-collector --clickhouse HOST:PORT[,...] "
                 "--config FILE [--listen HOST:PORT] [--schema FILE] [--site DIR] "
                 "[--max-body BYTES] [--max-inflated BYTES]\n",
                 why);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    studio::CollectorOptions options;
    std::string schema;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options come strictly in pairs of name and value, and each turn of the loop takes two
        // arguments. A last name without its value is refused here, before the name itself is
        // looked at.
        if (i + 1 >= argc) return Usage(("missing the value of " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--clickhouse") {
            if (!studio::ParseServers(value, &options.clickhouse))
                return Usage("--clickhouse wants HOST:PORT[,HOST:PORT...]");
        } else if (arg == "--config") {
            options.configFile = value;
        } else if (arg == "--schema") {
            schema = value;
        } else if (arg == "--site") {
            options.siteDir = value;
        } else if (arg == "--listen") {
            // The last colon divides host and port, so a host may hold colons itself: "[::1]:8080"
            // gives "[::1]" and 8080.
            const size_t colon = value.rfind(':');
            if (colon == std::string::npos) return Usage("--listen wants HOST:PORT");
            options.host = value.substr(0, colon);
            options.port = std::atoi(value.c_str() + colon + 1);
        } else if (arg == "--max-body") {
            options.limits.maxBodyBytes = std::strtoull(value.c_str(), nullptr, 10);
        } else if (arg == "--max-inflated") {
            options.limits.maxInflatedBytes = std::strtoull(value.c_str(), nullptr, 10);
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }
    if (options.clickhouse.empty()) return Usage("--clickhouse is needed");
    if (options.configFile.empty()) return Usage("--config is needed");

    // Runs before the socket is bound, so with --schema no upload is taken until the tables have
    // been created.
    if (!schema.empty()) {
        studio::ClickHouse clickhouse(options.clickhouse, 30);
        std::string error;
        bool ok = false;
        // The servers may still be starting: try for up to a minute.
        for (int attempt = 0; attempt < 120 && !ok; ++attempt) {
            // Each attempt applies the whole file again, also after one that got only part of the
            // way, so its statements must tolerate tables that already exist. `error` is passed in
            // each time and logged only if the last attempt fails too.
            ok = studio::Collector::ApplySchema(clickhouse, schema, &error);
            if (!ok) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        if (!ok) {
            studio::LogLine("the tables could not be created: " + error);
            return 1;
        }
    }

    studio::Collector collector(options);
    if (!collector.Bind()) {
        studio::LogLine("cannot listen on " + options.host + ":" + std::to_string(options.port));
        return 1;
    }
    // Set before the handlers are installed, so a signal they catch finds the collector.
    gCollector = &collector;
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    // Port() gives the port really bound; options.port would still be 0 when a free one was asked
    // for.
    std::printf("collector: http://%s:%d/\n", options.host.c_str(), collector.Port());
    // Standard output is usually buffered in blocks when it goes to a pipe, and Serve() blocks, so
    // without the flush a program waiting for this line would not get it.
    std::fflush(stdout);
    studio::LogLine("listening on " + options.host + ":" + std::to_string(collector.Port()));
    collector.Serve();
    studio::LogLine("stopped");
    return 0;
}
