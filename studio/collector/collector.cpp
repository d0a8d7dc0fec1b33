/*
 * Serves uploads, remote values, totals and pages over HTTP, with ClickHouse as the store. The
 * constructor registers the routes; Bind must then succeed before Serve, which blocks until Stop.
 * An upload is inflated under a cap, split into rows and refusals, inserted, and only then counted
 * as a batch and answered. Handlers run on the server's threads and share the counts, so these are
 * touched under countsMutex_.
 */
#include "collector.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include "dashboard.h"

namespace studio {
namespace {
using nlohmann::json;

constexpr size_t kMaxConfigBytes = 256 * 1024;
// Limits the list in the answer alone; refusals past it are still counted and logged.
constexpr size_t kMaxErrorsAnswered = 20;

void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(body.dump(), "application/json");
}

// The statements of a schema file: split at ";" ending a line, "--" comment lines dropped.
std::vector<std::string> Statements(const std::string& text) {
    std::vector<std::string> out;
    std::string current, line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        const size_t first = line.find_first_not_of(" \t");
        // Only whole comment lines are dropped. A comment after code stays in the statement, and a
        // semicolon followed by one does not end it.
        if (first == std::string::npos || line.compare(first, 2, "--") == 0) continue;
        current += line + "\n";
        const size_t last = line.find_last_not_of(" \t\r");
        if (last != std::string::npos && line[last] == ';') {
            // Cuts the closing semicolon and the line break after it, so each request carries one
            // bare statement.
            current.erase(current.find_last_of(';'));
            out.push_back(current);
            current.clear();
        }
    }
    // A last statement without a semicolon still counts.
    if (current.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(current);
    return out;
}
}  // namespace

// Replaces each run of 32 or more hex digits, so device or session ids quoted in an error stay out
// of the log. Shorter runs, such as error codes, are kept.
std::string ScrubIds(std::string text) {
    size_t run = 0;
    // Going one step past the end closes a run that reaches the last character.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) {
            ++run;
            continue;
        }
        if (run >= 32) {
            text.replace(i - run, run, "<id>");
            // Moves to the character just after "<id>", because the text has changed length: a
            // 32-digit run starting at 5 ends with i at 37, which becomes 9.
            i = i - run + 4;
        }
        run = 0;
    }
    return text;
}

void LogLine(const std::string& text) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // The reentrant form is needed because handlers log from several threads at once.
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::fprintf(stderr, "%s collector: %s\n", stamp, text.c_str());
    std::fflush(stderr);
}

// The argument has been moved from, so the client is built from options_. That member must be
// declared before clickhouse_, since members are built in declaration order. The routes capture
// this, so the object has to stay at one address.
Collector::Collector(CollectorOptions options)
    : options_(std::move(options)),
      clickhouse_(options_.clickhouse, options_.clickhouseTimeout),
      server_(std::make_unique<httplib::Server>()) {
    Routes();
}

Collector::~Collector() {
    Stop();
}

bool Collector::Bind() {
    // Port 0 asks the system for a free port, and port_ then holds the one really bound.
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.host);
        return port_ > 0;
    }
    port_ = options_.port;
    return server_->bind_to_port(options_.host, options_.port);
}

void Collector::Serve() {
    server_->listen_after_bind();
}

// Polls until the server runs, so Serve must be started on another thread; without it this does
// not return.
void Collector::WaitUntilServing() const {
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Collector::Stop() {
    if (server_) server_->stop();
}

CollectorCounts Collector::Counts() const {
    std::lock_guard<std::mutex> lock(countsMutex_);
    return counts_;
}

void Collector::Refused(const std::string& what, const std::string& reason) {
    {
        std::lock_guard<std::mutex> lock(countsMutex_);
        ++counts_.reasons[reason];
    }
    LogLine("refused " + what + ": " + reason);
}

bool Collector::ApplySchema(const ClickHouse& clickhouse, const std::string& schemaFile,
                            std::string* error) {
    std::ifstream in(schemaFile, std::ios::binary);
    if (!in) {
        *error = "cannot read " + schemaFile;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Statements run in file order and stop at the first failure. Earlier ones stay applied, and
    // another attempt starts from the top of the file.
    for (const std::string& statement : Statements(text.str()))
        if (!clickhouse.RunOnEach(statement, error)) return false;
    return true;
}

void Collector::Routes() {
    httplib::Server& s = *server_;
    s.set_payload_max_length(options_.limits.maxBodyBytes);
    s.set_keep_alive_max_count(100);
    s.set_read_timeout(20, 0);
    s.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        // The library's own refusals come here with an empty body; answers written by the
        // handlers are kept as they are.
        if (!res.body.empty()) return;
        if (res.status == 413) {
            {
                std::lock_guard<std::mutex> lock(countsMutex_);
                ++counts_.refusedBatches;
            }
            Refused("a batch", "body over the size cap");
            Answer(res, 413, {{"error", "body over the size cap"},
                              {"max_bytes", options_.limits.maxBodyBytes}});
        } else {
            (void)req;
            Answer(res, res.status, {{"error", res.status == 404 ? "no such page" : "bad request"}});
        }
    });

    // The body is read through a reader so that its inflated size is capped as it comes
    // (the library inflates gzip bodies itself, without a limit of its own).
    s.Post("/v1/events", [this](const httplib::Request& req, httplib::Response& res,
                                const httplib::ContentReader& reader) {
        std::string text;
        bool overCap = false;
        const size_t cap = options_.limits.maxInflatedBytes;
        const bool read = reader([&](const char* data, size_t length) {
            // Checked before appending, so the text never grows past the cap, even by one chunk.
            if (text.size() + length > cap) {
                overCap = true;
                return false;
            }
            text.append(data, length);
            return true;
        });
        if (!read || overCap) {
            // A failed read has several causes. Status 413 means the library refused the body as
            // sent, overCap means the inflated text grew too large, and what remains is a broken
            // transfer or bad compression, told apart by whether an encoding was named.
            const bool overBody = res.status == 413;
            {
                std::lock_guard<std::mutex> lock(countsMutex_);
                ++counts_.refusedBatches;
            }
            const std::string encoding = req.get_header_value("Content-Encoding");
            const std::string error = overBody  ? "body over the size cap"
                                      : overCap ? "body inflates past the size cap"
                                      : encoding.empty() ? "body cut short"
                                                         : "body is not valid " + encoding;
            Refused("a batch", error);
            Answer(res, overBody || overCap ? 413 : 400, {{"error", error}});
            return;
        }
        Batch batch = ReadBatch(text, options_.limits);
        for (const Refusal& r : batch.refused)
            Refused("line " + std::to_string(r.line), r.reason);
        // A batch with no good line skips the store and is still answered 200 with its refusals,
        // as sending it again would not help.
        if (batch.stored > 0) {
            const ClickHouseAnswer stored = clickhouse_.Insert(batch.rows);
            if (!stored.ok) {
                {
                    std::lock_guard<std::mutex> lock(countsMutex_);
                    ++counts_.failedBatches;
                }
                const std::string why = ScrubIds(stored.body.substr(0, 200));
                LogLine("ClickHouse did not take a batch of " + std::to_string(batch.stored) +
                        " lines (" + std::to_string(stored.status) + "): " + why);
                // The 503 asks the device to send the whole batch again, so nothing of it is added
                // to the stored or refused line totals.
                Answer(res, 503, {{"error", "the store is not available; send again later"}});
                return;
            }
        }
        {
            std::lock_guard<std::mutex> lock(countsMutex_);
            ++counts_.batches;
            counts_.stored += batch.stored;
            counts_.refusedLines += batch.refused.size();
        }
        json errors = json::array();
        for (size_t i = 0; i < batch.refused.size() && i < kMaxErrorsAnswered; ++i)
            errors.push_back({{"line", batch.refused[i].line}, {"reason", batch.refused[i].reason}});
        Answer(res, 200, {{"stored", batch.stored}, {"refused", batch.refused.size()},
                          {"errors", errors}});
    });

    s.Get("/v1/config", [this](const httplib::Request&, httplib::Response& res) {
        // Read afresh on each request, so edited values take effect without a restart.
        std::ifstream in(options_.configFile, std::ios::binary);
        const bool opened = in.is_open();
        std::string text;
        if (opened) {
            // One byte more than the limit is asked for: a file of exactly 256 KB fits, and a
            // longer one shows itself by filling the extra byte.
            text.resize(kMaxConfigBytes + 1);
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            text.resize(static_cast<size_t>(in.gcount()));
        }
        // An oversized file becomes null and a missing or broken one fails to parse; neither is an
        // object, so a single check below covers them.
        json values = text.size() > kMaxConfigBytes ? json() : json::parse(text, nullptr, false);
        if (!opened || !values.is_object()) {
            LogLine("the remote values file " + options_.configFile +
                    (opened ? " is not a JSON object (or over 256 KB)" : " cannot be read") +
                    "; answering 503");
            Answer(res, 503, {{"error", "no remote values"}});
            return;
        }
        Answer(res, 200, values);
    });

    s.Get("/v1/stats", [this](const httplib::Request&, httplib::Response& res) {
        json stats;
        std::string error;
        if (!ReadStats(clickhouse_, &stats, &error)) {
            LogLine("the totals could not be read: " + ScrubIds(error.substr(0, 200)));
            Answer(res, 503, {{"error", "the store is not available"}});
            return;
        }
        Answer(res, 200, stats);
    });

    s.Get("/v1/health", [this](const httplib::Request&, httplib::Response& res) {
        const CollectorCounts c = Counts();
        // One working server is enough for 200, as Run passes over those that do not answer. The
        // counts are sent with a 503 too.
        const bool up = clickhouse_.Run("SELECT 1").ok;
        Answer(res, up ? 200 : 503,
               {{"ok", up}, {"batches", c.batches}, {"stored", c.stored},
                {"refused_lines", c.refusedLines}, {"refused_batches", c.refusedBatches},
                {"failed_batches", c.failedBatches}, {"reasons", c.reasons}});
    });

    s.Get("/dashboard", [this](const httplib::Request&, httplib::Response& res) {
        json stats;
        std::string error;
        if (!ReadStats(clickhouse_, &stats, &error))
            stats = {{"records", 0}, {"sessions", 0}, {"devices", 0}, {"revenue", 0}};
        res.set_header("Cache-Control", "no-store");
        res.set_content(RenderDashboard(ReadFigures(clickhouse_), stats), "text/html; charset=utf-8");
    });

    s.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        std::string html =
            "<!doctype html><meta charset=utf-8><meta name=viewport "
            "content=\"width=device-width\"><title>Quib studio</title><h1>Quib studio</h1><ul>"
            "<li><a href=\"/dashboard\">dashboard</a><li><a href=\"/v1/stats\">totals</a>"
            "<li><a href=\"/v1/config\">remote values</a><li><a href=\"/v1/health\">health</a>";
        if (!options_.siteDir.empty()) html += "<li><a href=\"/play/\">play in the browser</a>";
        res.set_content(html + "</ul>", "text/html; charset=utf-8");
    });

    // Without a site folder neither the mount nor the page handler below is set up.
    if (options_.siteDir.empty()) return;
    if (!s.set_mount_point("/play", options_.siteDir))
        LogLine("the site folder " + options_.siteDir + " cannot be served");
    // The game's page served from here sends its records here: its settings name this
    // origin as the studio (the page's window.quibSets, read when the game starts).
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // This runs before the mounted folder is consulted, so it can replace the start page;
        // other paths return Unhandled and are served as plain files.
        if (req.method != "GET" || (req.path != "/play/" && req.path != "/play/index.html"))
            return httplib::Server::HandlerResponse::Unhandled;
        std::ifstream in(options_.siteDir + "/index.html", std::ios::binary);
        if (!in.is_open()) return httplib::Server::HandlerResponse::Unhandled;
        std::stringstream text;
        text << in.rdbuf();
        std::string page = text.str();
        // The origin is worked out in the browser, so it fits whatever host name the page was
        // opened under. Settings already in the list are kept, with this one added last.
        const std::string sets =
            "<script>window.quibSets=(window.quibSets||[]).concat(['studio.url='+location.origin]);"
            "</script>";
        const size_t head = page.find("<head>");
        // Placed right after the 6 characters of "<head>", so it runs before scripts further down
        // that read the settings. A page without that tag gets it at the very start.
        page.insert(head == std::string::npos ? 0 : head + 6, sets);
        res.set_header("Cache-Control", "no-store");
        res.set_content(page, "text/html; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    });
}

}  // namespace studio
