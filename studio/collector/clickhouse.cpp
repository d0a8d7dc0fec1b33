/*
 * Sends SQL over HTTP and turns the answers into results. RunOn makes one request; Run tries the
 * servers in order until one answers, and Insert and Select build on it, while RunOnEach visits
 * the servers without falling back. Nothing changes after construction, and each request opens its
 * own client.
 */
#include "clickhouse.h"

#include <httplib.h>

#include <cstdlib>

namespace studio {

ClickHouse::ClickHouse(std::vector<ClickHouseServer> servers, double timeoutSeconds)
    : servers_(std::move(servers)), timeout_(timeoutSeconds) {}

ClickHouseAnswer ClickHouse::RunOn(const ClickHouseServer& server, const std::string& sql,
                                   const std::string& data, const std::string& settings) const {
    httplib::Client client(server.host, server.port);
    const time_t sec = static_cast<time_t>(timeout_);
    const time_t usec = static_cast<time_t>((timeout_ - static_cast<double>(sec)) * 1e6);
    // Connecting has its own short limit, so a dead host is passed over in about 2 seconds
    // whatever the query timeout is.
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
    std::string path = "/?" + settings;
    ClickHouseAnswer answer;
    // With data, the body is taken up by the rows, so the SQL moves into the URL, encoded. Without
    // data the SQL is the body itself.
    if (!data.empty())
        path += (settings.empty() ? "" : "&") + std::string("query=") +
                httplib::detail::encode_query_param(sql);
    httplib::Result result = data.empty()
                                 ? client.Post(path.c_str(), sql, "text/plain")
                                 : client.Post(path.c_str(), data, "application/x-ndjson");
    if (!result) {
        answer.body = "no answer (" + httplib::to_string(result.error()) + ")";
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    answer.ok = result->status == 200;
    return answer;
}

ClickHouseAnswer ClickHouse::Run(const std::string& sql, const std::string& data,
                                 const std::string& settings) const {
    ClickHouseAnswer last;
    last.body = "no ClickHouse server is configured";
    for (const ClickHouseServer& server : servers_) {
        last = RunOn(server, sql, data, settings);
        // A server that answered (even with an error) has spoken for all of them.
        if (last.status != 0) return last;
    }
    return last;
}

bool ClickHouse::RunOnEach(const std::string& sql, std::string* error) const {
    for (const ClickHouseServer& server : servers_) {
        // Servers before a failing one have already run the statement, and those after it are not
        // reached.
        ClickHouseAnswer a = RunOn(server, sql, "", "");
        if (!a.ok) {
            *error = server.host + ":" + std::to_string(server.port) + ": " + a.body;
            return false;
        }
    }
    return true;
}

ClickHouseAnswer ClickHouse::Insert(const std::string& rows) const {
    // Rows must not be empty, or RunOn would send the statement alone as the body. Unknown fields
    // are set to be an error, not silently dropped.
    return Run("INSERT INTO quib.analytics FORMAT JSONEachRow", rows,
               "insert_distributed_sync=1&input_format_skip_unknown_fields=0");
}

bool ClickHouse::Select(const std::string& sql, std::vector<nlohmann::json>* rows,
                        std::string* error) const {
    // The format is appended here, so the SQL must bring neither its own FORMAT nor a closing
    // semicolon.
    ClickHouseAnswer a = Run(sql + " FORMAT JSONCompact");
    if (!a.ok) {
        *error = a.body.substr(0, 300);
        return false;
    }
    // Parsing without exceptions yields a discarded value on bad text, which the object check
    // below turns into an error.
    nlohmann::json doc = nlohmann::json::parse(a.body, nullptr, false);
    if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_array()) {
        *error = "ClickHouse's answer is not JSONCompact";
        return false;
    }
    rows->clear();
    for (auto& row : doc["data"]) rows->push_back(row);
    return true;
}

bool ParseServers(const std::string& text, std::vector<ClickHouseServer>* out) {
    out->clear();
    size_t at = 0;
    // Running once more at the very end makes a trailing comma fail: "a:1," leaves an empty item
    // without a colon. Empty text fails the same way.
    while (at <= text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(at, end - at);
        at = end + 1;
        const size_t colon = item.rfind(':');
        if (colon == std::string::npos || colon == 0) return false;
        char* stop = nullptr;
        const long port = std::strtol(item.c_str() + colon + 1, &stop, 10);
        // "80x" stops before the end and an empty port reads as 0, so both are refused. Servers
        // parsed earlier stay in the list on failure.
        if (*stop != '\0' || port <= 0 || port > 65535) return false;
        out->push_back({item.substr(0, colon), static_cast<int>(port)});
        if (end == text.size()) break;
    }
    return !out->empty();
}

double AsNumber(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    // Quoted integers become doubles, so those beyond 2^53 lose their last digits.
    if (v.is_string()) return std::atof(v.get_ref<const std::string&>().c_str());
    return 0;
}

std::string AsText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

}  // namespace studio
