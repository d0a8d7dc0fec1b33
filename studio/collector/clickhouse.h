// The collector's way to ClickHouse: its HTTP interface, on any of the servers given (each
// holds the Distributed table over all shards); a server that does not answer passes the
// request to the next. Inserts go through the Distributed table synchronously, so an
// answer means every shard has its rows.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace studio {

struct ClickHouseServer {
    std::string host = "127.0.0.1";
    int port = 8123;
};

struct ClickHouseAnswer {
    bool ok = false;
    int status = 0;        // HTTP status; 0 when no server answered
    std::string body;      // the server's text (an error message when not ok)
};

class ClickHouse {
  public:
    explicit ClickHouse(std::vector<ClickHouseServer> servers, double timeoutSeconds = 30);

    // Runs one statement; `data` is sent as the body after the query (for INSERT ... FORMAT).
    ClickHouseAnswer Run(const std::string& sql, const std::string& data = "",
                         const std::string& settings = "") const;
    // Runs a statement on every server (the tables of each shard). False with the first error.
    bool RunOnEach(const std::string& sql, std::string* error) const;
    // Inserts JSONEachRow rows into quib.analytics, answered once every shard has them.
    ClickHouseAnswer Insert(const std::string& rows) const;
    // A SELECT's rows, each an array of values (JSONCompact). False with `error`.
    bool Select(const std::string& sql, std::vector<nlohmann::json>* rows,
                std::string* error) const;

    const std::vector<ClickHouseServer>& Servers() const { return servers_; }

  private:
    ClickHouseAnswer RunOn(const ClickHouseServer& server, const std::string& sql,
                           const std::string& data, const std::string& settings) const;

    std::vector<ClickHouseServer> servers_;
    double timeout_;
};

// "host:port,host:port" as servers; false on a malformed list.
bool ParseServers(const std::string& text, std::vector<ClickHouseServer>* out);

// A value of a JSONCompact row as a number (ClickHouse quotes 64-bit integers).
double AsNumber(const nlohmann::json& v);
// A value of a JSONCompact row as a text.
std::string AsText(const nlohmann::json& v);

}  // namespace studio
