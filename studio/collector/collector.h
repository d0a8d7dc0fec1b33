// The studio's collector: takes the devices' uploads (POST /v1/events), checks every line,
// stores the good ones in ClickHouse and answers only once ClickHouse has them; serves the
// remote values from the studio's file (GET /v1/config), the dashboard (GET /dashboard)
// and its totals (GET /v1/stats). It keeps nothing of its own between requests (its
// counters are for the log and /v1/health only), so any number of copies can run behind a
// load balancer. Log lines never carry a device's ids or a line's content.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "batch.h"
#include "clickhouse.h"

namespace httplib {
class Server;
}

namespace studio {

struct CollectorOptions {
    std::string host = "127.0.0.1";
    int port = 0;                     // 0: a free port, see Port()
    std::vector<ClickHouseServer> clickhouse;
    std::string configFile;           // the remote values the studio edits
    std::string siteDir;              // the browser build, served under /play/ when set
    Limits limits;
    double clickhouseTimeout = 30;
};

struct CollectorCounts {
    uint64_t batches = 0, stored = 0, refusedLines = 0, refusedBatches = 0, failedBatches = 0;
    std::map<std::string, uint64_t> reasons;
};

class Collector {
  public:
    explicit Collector(CollectorOptions options);
    ~Collector();

    // Binds the listening socket; false when it cannot (the port is taken...).
    bool Bind();
    // Serves until Stop() (blocking).
    void Serve();
    void Stop();
    // Waits until Serve() takes requests (a Stop() before that would be missed).
    void WaitUntilServing() const;
    int Port() const { return port_; }

    // Creates the tables on every shard from the statements of `schemaFile`.
    static bool ApplySchema(const ClickHouse& clickhouse, const std::string& schemaFile,
                            std::string* error);

    CollectorCounts Counts() const;

  private:
    void Routes();
    void Refused(const std::string& what, const std::string& reason);

    CollectorOptions options_;
    ClickHouse clickhouse_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    mutable std::mutex countsMutex_;
    CollectorCounts counts_;
};

// Replaces every run of 32 hexadecimal digits (session and device ids) with "<id>", for
// texts that came from outside and go to the log.
std::string ScrubIds(std::string text);

// Prints a log line to standard error with the UTC time.
void LogLine(const std::string& text);

}  // namespace studio
