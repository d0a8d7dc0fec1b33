/*
 * Starts the game with its standard input and output joined to two pipes, then trades one line of
 * JSON for another. Each command blocks until its answer line arrives, and buffer_ keeps what was
 * read beyond it. A pid_ of -1 marks a game that never started or has been waited for; sending
 * then gives an error answer. StepUntilState and WaitForHome build on Send.
 */
#include "support/driver_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

namespace testsupport {

std::vector<std::string> NoAdsArgs() {
    return {"--set", "root.isTestAD=true", "--set", "root.isTestVideoReward=true",
            "--set", "ads.appopen.fill=nofill"};
}

DriverProcess::DriverProcess(const std::vector<std::string>& args, const std::string& logPath,
                             const std::vector<std::string>& launcher, Ads ads) {
    // A game that died leaves a pipe without a reader: writing to it must fail, not kill
    // the test.
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        int log = open(logPath.empty() ? "/dev/null" : logPath.c_str(),
                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Standard error gets its own file, so what is written there cannot mix with the answers
        // on standard output.
        if (log >= 0) dup2(log, 2);
        close(in[1]);
        close(out[0]);
        std::vector<std::string> all = launcher;
        all.push_back(QUIB_BINARY);
        all.push_back("--headless");
        if (ads == Ads::Off) {
            const std::vector<std::string> quiet = NoAdsArgs();
            all.insert(all.end(), quiet.begin(), quiet.end());
        }
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (launcher.empty())
            execv(QUIB_BINARY, argv.data());
        else
            execvp(argv[0], argv.data());
        // Reached only if exec failed; 127 is the shell's code for a command not found.
        _exit(127);
    }
    // With a copy of the child's write end open here, SendLine would wait forever after the game
    // died instead of reading the end of the pipe.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
}

DriverProcess::~DriverProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
}

nlohmann::json DriverProcess::SendLine(const std::string& line) {
    std::string l = line + "\n";
    if (pid_ <= 0 || write(toChild_, l.data(), l.size()) != static_cast<ssize_t>(l.size()))
        return {{"ok", false}, {"error", "no answer"}};
    while (true) {
        size_t nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string answer = buffer_.substr(0, nl);
            // One read can bring more than a line: of "A\nB", A is answered now and B stays for
            // the next call.
            buffer_.erase(0, nl + 1);
            try {
                return nlohmann::json::parse(answer);
            } catch (...) {
                return {{"ok", false}, {"error", "unparsable answer: " + answer}};
            }
        }
        char chunk[65536];
        ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n <= 0) return {{"ok", false}, {"error", "no answer"}};
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

nlohmann::json DriverProcess::Send(const nlohmann::json& command) {
    return SendLine(command.dump());
}

int DriverProcess::Quit() {
    if (pid_ <= 0) return -1;
    Send({{"op", "quit"}});
    int status = 0;
    waitpid(pid_, &status, 0);
    // The system may reuse the id of a process that was waited for, so the destructor must not
    // signal it.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void DriverProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

nlohmann::json StepUntilState(DriverProcess& game,
                              const std::function<bool(const nlohmann::json&)>& done,
                              int maxFrames, int every) {
    nlohmann::json s;
    // The state is read before each step, so a condition that already holds costs no frames;
    // maxFrames 10 with every 5 reads it at 0, 5 and 10.
    for (int f = 0; f <= maxFrames; f += every) {
        s = game.Send({{"op", "state"}});
        if (done(s)) return s;
        game.Send({{"op", "step"}, {"frames", every}});
    }
    return s;
}

nlohmann::json WaitForHome(DriverProcess& game) {
    nlohmann::json s;
    for (int i = 0; i < 40; ++i) {
        game.Send({{"op", "wait"}, {"seconds", 0.5}});
        s = game.Send({{"op", "state"}});
        // An answer without these fields, such as an error, counts as not ready.
        if (s.value("scene", "") == "Home" && !s.value("loading", true)) break;
    }
    return s;
}

std::string FreshTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test programs apart, the counter the calls within one; a
    // leftover from an earlier process with the same id is removed below.
    auto dir = std::filesystem::temp_directory_path() /
               ("quib-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace testsupport
