// quib-studio-load: the studio's load bench (./studio.sh load; figures in docs/studio.md).
// Plays N simulated devices over D days against the collector: records shaped as the game
// writes them (sessions each day, events, ad impressions and their revenue records in the
// game's proportions), uploaded as the game does (batches of at most 500 lines, gzip, a
// line kept until the collector answered it is stored), with resent batches and duplicate
// lines mixed in, and optionally a fault. Ends with the five lines sent / stored / lost /
// counted twice / lines/s; "stored" is counted by the dashboard's own totals (/v1/stats).
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "batch.h"
#include "clickhouse.h"

namespace {
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Starts with the defaults for flags left out; main fills it before any thread starts, and from
// then on it is only read, so the threads share it without a lock.
struct Options {
    std::string collector, clickhouse, studio, studioDir, fault;
    int devices = 100, days = 7, threads = 8;
    uint64_t seed = 1;
    double maxSeconds = 1200;
};

// `revenue` is kept beside the text so PlayDevice can sum what the studio should hold without
// parsing the JSON again.
struct Line {
    std::string text;
    double revenue = 0;
    int session = 0;  // the device's sessions in order: a batch never spans two
};

const char* kEvents[] = {"BUTTON_CLICK_VER100_SHOP", "BUTTON_CLICK_VER100_KITCHEN",
                         "BUTTON_CLICK_VER100_BEDROOM", "CAT_VER100_STROKE", "CAT_VER100_SLAP",
                         "CAT_VER100_FEED", "VOICE_VER100_TALK", "BUY_VER100_BREAD",
                         "BUY_VER100_MILK", "PLAY_VER100_WHACK_001", "WIN_VER100_WHACK_001",
                         "LOSE_VER100_HUNGRY_002", "GYM_PLAY_VER100_PRACTICE",
                         "BACK_HOME_VER100_GYM", "PLAY_VER100_CRAZYARROW_003"};
// Home stands three times so that an even pick gives it 3 draws in 7.
const char* kScenes[] = {"Home", "Home", "Home", "Gym", "Whack", "Hungry", "CrazyArrow"};

// Two 64-bit draws, each zero-padded to 16 digits, so an id has 32 characters whatever the values;
// the buffer has room for them and the terminator.
std::string Hex32(std::mt19937_64& rng) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(rng()),
                  static_cast<unsigned long long>(rng()));
    return buf;
}

// One device's whole history, oldest first, as the game's export lines.
std::vector<Line> DeviceLines(int index, int days, uint64_t seed) {
    // The generator belongs to the device alone: main calls this once to count and PlayDevice
    // again to send, and both must get the same lines. Seed 1 gives device 0 the state 1000003 and
    // device 1 1000004; with at most 100000 devices, neighbouring seeds do not run into each
    // other.
    std::mt19937_64 rng(seed * 1000003 + static_cast<uint64_t>(index));
    std::uniform_real_distribution<double> u(0, 1);
    const std::string device = Hex32(rng);
    std::vector<Line> lines;
    // Runs on across the device's sessions and never restarts; together with the session id it is
    // the key main counts distinct records by.
    uint64_t seq = 0;
    int sessionIndex = 0;
    for (int day = 0; day < days; ++day) {
        // Everyone plays the first day; fewer come back as the days go by.
        const double stay = day == 0 ? 1 : 0.5 * std::pow(0.92, day - 1);
        // The chance of playing is 1 on day 0, 0.5 on day 1, 0.46 on day 2 and about 0.33 on day
        // 6. A draw is not above 1, so each device has at least one session and its queue is never
        // empty.
        if (u(rng) > stay) continue;
        const int sessions = 1 + static_cast<int>(u(rng) * 3);
        for (int s = 0; s < sessions; ++s) {
            const std::string session = Hex32(rng);
            ++sessionIndex;
            // Sessions start within 50 minutes after 08:00, 12:00 and 16:00. The longest has 1 +
            // 54 * 2 = 109 lines at most 20 s apart, about 36 minutes, so sessions never overlap
            // or run past midnight.
            int second = 8 * 3600 + s * 4 * 3600 + static_cast<int>(u(rng) * 3000);
            const int records = 15 + static_cast<int>(u(rng) * 40);
            // Appends one line and moves the session's clock on; it captures `second` and `seq` by
            // reference, so the order of the calls is the order of the records.
            auto add = [&](const std::string& kind, const std::string& name, json params,
                           const std::string& scene, double revenue) {
                char time[40];
                const int h = second / 3600, m = second / 60 % 60, sec = second % 60;
                std::snprintf(time, sizeof time, "2026-12-%02dT%02d:%02d:%02d.%03d", 1 + day, h,
                              m, sec, static_cast<int>(u(rng) * 1000));
                // At least one second passes, so times rise strictly within a session whatever the
                // milliseconds drawn.
                second += 1 + static_cast<int>(u(rng) * 20);
                json line = {{"seq", ++seq},     {"time", time},         {"session", session},
                             {"kind", kind},     {"name", name},         {"params", params},
                             {"app", "com.quib.pet"}, {"version", "1.0.0"}, {"device", device},
                             {"scene", scene}};
                lines.push_back({line.dump(), revenue, sessionIndex});
            };
            add("user_property", "sign_up_method", {{"value", "Google"}}, "Plugins", 0);
            for (int r = 0; r < records; ++r) {
                // The remainder keeps the index inside the array should the draw ever come out as
                // 1.
                const char* scene = kScenes[static_cast<size_t>(u(rng) * 7) % 7];
                // One roll against rising limits: below 0.12 a banner (12 %), up to 0.15 an
                // interstitial (3 %), up to 0.165 a rewarded ad (1.5 %), otherwise a plain event.
                // A roll of 0.13 misses the first limit and becomes an interstitial.
                const double roll = u(rng);
                std::string unit;
                double value = 0;
                if (roll < 0.12) unit = "banner", value = 0.0004;
                else if (roll < 0.15) unit = "interstitial", value = 0.004;
                else if (roll < 0.165) unit = "rewarded", value = 0.012;
                if (unit.empty()) {
                    add("event", kEvents[static_cast<size_t>(u(rng) * 15) % 15], json::object(),
                        scene, 0);
                    continue;
                }
                // An ad makes two lines carrying the same amount. This one is added with revenue 0
                // and the impression below with the value, so the expected total counts each ad
                // once.
                add("ad_revenue", "ironsource_sdk",
                    {{"source", "ironsource_sdk"}, {"revenue", value}, {"currency", "USD"},
                     {"network", "quib_house"}, {"unit", unit}, {"placement", "DefaultPlacement"}},
                    scene, 0);
                add("event", "ad_impression",
                    {{"ad_platform", "ironSource"}, {"ad_source", "quib_house"},
                     {"ad_unit_name", unit}, {"ad_format", "Local House Ads"},
                     {"currency", "USD"}, {"value", value}},
                    scene, value);
            }
        }
    }
    return lines;
}

// One instance lives in main and is used by the workers and the fault thread. Counters are atomic,
// the revenue sum has its mutex, and the options, host, port and start are set before the threads
// exist.
struct Shared {
    Options o;
    std::string host;
    int port = 0;
    std::atomic<int> nextDevice{0};
    // `sent` counts each generated line once however often it is uploaded, and `acked` counts it
    // once its batch got a 200; extra copies go only into `resent` and `duplicates`.
    std::atomic<long long> sent{0}, acked{0}, batches{0}, resent{0}, duplicates{0}, failures{0},
        dropped{0};
    std::atomic<bool> dropNetwork{false};
    std::mutex revenueMutex;
    double revenue = 0;
    Clock::time_point start = Clock::now();
};

// An upload whose connection is cut: all of the request or half of it, then the socket is
// closed before any answer is read (the network went away under the game).
void CutUpload(const Shared& s, const std::string& body, bool half) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(s.port));
    inet_pton(AF_INET, s.host.c_str(), &addr.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        // Content-Length names the whole body even when half is written, so the collector sees an
        // upload that ends too early.
        std::string request = "POST /v1/events HTTP/1.1\r\nHost: " + s.host +
                              "\r\nContent-Type: application/x-ndjson\r\nContent-Encoding: gzip\r\n"
                              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        request += half ? body.substr(0, body.size() / 2) : body;
        (void)!::write(fd, request.data(), request.size());
        // A whole request gets a moment to arrive before the close. The collector may then have
        // stored it although the device saw no answer, and PlayDevice sends the same lines again,
        // so this case tests for double counting.
        if (!half) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd);
}

// One device uploading its queue as the game does, until the queue is empty.
void PlayDevice(Shared& s, int index, std::mt19937_64& rng) {
    // The lines come from the device's own generator, while `rng` is the worker's and only decides
    // duplicates, resends and cuts, so those draws never change the records.
    std::vector<Line> queue = DeviceLines(index, s.o.days, s.o.seed);
    s.sent += static_cast<long long>(queue.size());
    {
        // Summed outside the lock, which is then held for a single addition.
        double r = 0;
        for (auto& l : queue) r += l.revenue;
        std::lock_guard<std::mutex> lock(s.revenueMutex);
        s.revenue += r;
    }
    httplib::Client client(s.host, s.port);
    client.set_connection_timeout(3, 0);
    client.set_read_timeout(60, 0);
    std::uniform_real_distribution<double> u(0, 1);
    // `at` is the first line not yet acknowledged. It moves only after a 200, so each other
    // outcome builds the batch again from the same place.
    size_t at = 0, batchLines = 500;
    double retry = 0.2;
    std::string previousLast;
    while (at < queue.size()) {
        // Checked between uploads, so one under way is not interrupted. Lines left in the queue
        // are already in `sent` and show up as lost.
        if (std::chrono::duration<double>(Clock::now() - s.start).count() > s.o.maxSeconds) return;
        // A session's records go at its end (or 500 at a time), as the game sends them.
        size_t end = at;
        // Stops at the session's end or the current limit, whichever comes first; it always takes
        // at least one line, as `batchLines` never falls below 1.
        while (end < queue.size() && end - at < batchLines && queue[end].session == queue[at].session)
            ++end;
        std::string text;
        // Now and then a line that went before comes along again.
        if (!previousLast.empty() && u(rng) < 0.05) {
            text += previousLast + "\n";
            ++s.duplicates;
        }
        for (size_t i = at; i < end; ++i) text += queue[i].text + "\n";
        const std::string body = studio::Gzip(text);
        if (s.dropNetwork) {
            CutUpload(s, body, u(rng) < 0.5);
            ++s.dropped;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            continue;
        }
        httplib::Headers headers = {{"Content-Encoding", "gzip"}};
        auto result = client.Post("/v1/events", headers, body, "application/x-ndjson");
        ++s.batches;
        // 0 stands for no answer at all (refused, cut or timed out) and takes the same retry path
        // as an error status.
        const int status = result ? result->status : 0;
        if (status == 200) {
            // Now and then the answer "was lost" and the same batch goes again.
            if (u(rng) < 0.05) {
                // The same bytes go again and the answer is ignored: the batch is already
                // acknowledged, so this only tests whether the studio counts it twice.
                client.Post("/v1/events", headers, body, "application/x-ndjson");
                ++s.resent;
            }
            s.acked += static_cast<long long>(end - at);
            previousLast = queue[end - 1].text;
            at = end;
            batchLines = 500;
            retry = 0.2;
        } else if (status == 413 && batchLines > 1) {
            // Too large: retry at once with a smaller limit. For a session of 100 lines the limit
            // goes 500, 250, 125, and only at 62 does the batch shrink. A single line that is
            // still refused falls to the branch below.
            batchLines /= 2;
        } else {
            ++s.failures;
            // The waits double from 0.2 s (0.4, 0.8, 1.6, 3.2) and stay at 5 s; a 200 sets them
            // back.
            std::this_thread::sleep_for(std::chrono::duration<double>(retry));
            retry = std::min(5.0, retry * 2);
        }
    }
}

// Blocks until the script is done. Its output goes to stderr, so stdout holds only the bench's
// figures, and a failed command is reported without ending the run.
void Studio(const Shared& s, const std::string& command) {
    const std::string line = "QUIB_STUDIO_DIR='" + s.o.studioDir + "' '" + s.o.studio + "' " +
                             command + " >&2";
    std::fprintf(stderr, "load: %s\n", command.c_str());
    if (std::system(line.c_str()) != 0) std::fprintf(stderr, "load: '%s' failed\n", command.c_str());
}

// The fault, once a third of the records are stored.
void Fault(Shared& s, long long total) {
    if (s.o.fault.empty()) return;
    // Waits on acknowledged lines, not on time, so the fault falls in the middle of the load at
    // any speed; with 1000 records it strikes at 333. If time runs out first, no fault happens.
    while (s.acked < total / 3) {
        if (std::chrono::duration<double>(Clock::now() - s.start).count() > s.o.maxSeconds) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (s.o.fault == "kill-collector") {
        Studio(s, "kill-collector");  // kill -9 while batches are in flight
        std::this_thread::sleep_for(std::chrono::seconds(2));
        Studio(s, "start-collector");
    } else if (s.o.fault == "stop-shard") {
        Studio(s, "stop-shard 2");
        std::this_thread::sleep_for(std::chrono::seconds(30));
        Studio(s, "start-shard 2");
    } else if (s.o.fault == "drop-network") {
        std::fprintf(stderr, "load: the devices' network drops for 10 s\n");
        // Workers look at the flag before each upload; posts already under way finish normally.
        s.dropNetwork = true;
        std::this_thread::sleep_for(std::chrono::seconds(10));
        s.dropNetwork = false;
    }
}

// Returns 2, so a wrong command line can be told from a run whose figures do not add up (1).
int Usage(const char* why) {
    std::fprintf(stderr,
                 "quib-studio-load: %s\nusage: quib-studio-load --collector URL --clickhouse "
                 "HOST:PORT,... [--devices N] [--days D] [--threads T] [--seed S]\n"
                 "       [--fault kill-collector|stop-shard|drop-network --studio studio.sh "
                 "--studio-dir DIR] [--max-seconds S]\n",
                 why);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    Shared s;
    Options& o = s.o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Each option takes a value, so an argument in last place without one is refused before
        // its name is looked at.
        if (i + 1 >= argc) return Usage(("missing the value of " + a).c_str());
        const std::string v = argv[++i];
        if (a == "--collector") o.collector = v;
        else if (a == "--clickhouse") o.clickhouse = v;
        else if (a == "--studio") o.studio = v;
        else if (a == "--studio-dir") o.studioDir = v;
        else if (a == "--fault") o.fault = v;
        else if (a == "--devices") o.devices = std::atoi(v.c_str());
        else if (a == "--days") o.days = std::atoi(v.c_str());
        else if (a == "--threads") o.threads = std::atoi(v.c_str());
        else if (a == "--seed") o.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--max-seconds") o.maxSeconds = std::atof(v.c_str());
        else return Usage(("unknown option " + a).c_str());
    }
    // atoi gives 0 for text that is no number, so the lower bounds here refuse that too.
    if (o.devices < 1 || o.devices > 100000) return Usage("--devices wants 1..100000");
    // Day 0 is written as the 1st of the month, so 28 days stay within real dates.
    if (o.days < 1 || o.days > 28) return Usage("--days wants 1..28");
    if (o.threads < 1 || o.threads > 64) return Usage("--threads wants 1..64");
    // Fault() does nothing for a name it does not know, so a typing error would pass as a run that
    // survived its fault.
    if (!o.fault.empty() && o.fault != "kill-collector" && o.fault != "stop-shard" &&
        o.fault != "drop-network")
        return Usage("unknown --fault");
    const size_t scheme = o.collector.find("://");
    const std::string hostPort = o.collector.substr(scheme == std::string::npos ? 0 : scheme + 3);
    const size_t colon = hostPort.rfind(':');
    if (colon == std::string::npos) return Usage("--collector wants http://HOST:PORT");
    s.host = hostPort.substr(0, colon);
    s.port = std::atoi(hostPort.c_str() + colon + 1);
    std::vector<studio::ClickHouseServer> servers;
    if (!studio::ParseServers(o.clickhouse, &servers)) return Usage("--clickhouse wants HOST:PORT,...");

    // The total is known up front (the devices are generated from the seed).
    long long total = 0;
    for (int d = 0; d < o.devices; ++d) total += static_cast<long long>(DeviceLines(d, o.days, o.seed).size());
    std::fprintf(stderr, "load: %d devices x %d days, %lld records, %d at a time%s%s\n", o.devices,
                 o.days, total, o.threads, o.fault.empty() ? "" : ", fault: ", o.fault.c_str());
    // Set again here so that the counting pass above uses up neither the time limit nor the
    // measured seconds.
    s.start = Clock::now();
    std::thread fault([&] { Fault(s, total); });
    std::vector<std::thread> workers;
    for (int t = 0; t < o.threads; ++t)
        workers.emplace_back([&s, t] {
            std::mt19937_64 rng(s.o.seed * 7919 + static_cast<uint64_t>(t));
            // The atomic increment hands each device to exactly one worker, and a worker ends when
            // its number reaches the device count.
            for (int d; (d = s.nextDevice++) < s.o.devices;) PlayDevice(s, d, rng);
        });
    for (auto& w : workers) w.join();
    // Waiting here lets the fault thread bring the collector or shard back before the totals are
    // read; the wait is part of `seconds`.
    fault.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - s.start).count();

    // What the studio holds: the dashboard's totals, and the distinct keys behind them.
    httplib::Client client(s.host, s.port);
    client.set_read_timeout(120, 0);
    auto stats = client.Get("/v1/stats");
    // Parsing without exceptions turns a bad body into a value that is no object, so it meets the
    // same check below as a failed request.
    json totals = stats && stats->status == 200 ? json::parse(stats->body, nullptr, false) : json();
    studio::ClickHouse clickhouse(servers, 120);
    std::vector<json> rows;
    std::string error;
    long long distinct = -1;
    // Copies of a record share session and seq and count once. There is no filter by run, so the
    // bench expects a table without other rows.
    if (clickhouse.Select("SELECT uniqExact(session, seq) FROM quib.analytics", &rows, &error) &&
        rows.size() == 1)
        distinct = static_cast<long long>(studio::AsNumber(rows[0][0]));
    if (!totals.is_object() || distinct < 0) {
        std::fprintf(stderr, "load: the studio's totals could not be read: %s\n", error.c_str());
        return 1;
    }
    const long long stored = totals["records"].get<long long>();
    std::printf("batches: %lld (%lld sent again after their answer, %lld failed or refused and "
                "retried, %lld cut by the network), duplicate lines: %lld\n",
                s.batches.load(), s.resent.load(), s.failures.load(), s.dropped.load(),
                s.duplicates.load());
    std::printf("revenue: sent %.4f, stored %.4f\n", s.revenue, totals["revenue"].get<double>());
    std::printf("seconds: %.1f\n", seconds);
    std::printf("sent: %lld\n", s.sent.load());
    std::printf("stored: %lld\n", stored);
    // With 1000 sent, 990 distinct and 995 stored, 10 are lost and 5 counted twice; comparing sent
    // with stored alone would show only 5 missing.
    std::printf("lost: %lld\n", s.sent.load() - distinct);
    std::printf("counted twice: %lld\n", stored - distinct);
    std::printf("lines/s: %.0f\n", static_cast<double>(s.sent.load()) / seconds);
    // Success needs both counts to match exactly; the revenue is printed for comparison but does
    // not affect the exit code.
    return s.sent.load() == distinct && stored == distinct ? 0 : 1;
}
