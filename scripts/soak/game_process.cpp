/*
 * Runs the game as a child process and talks to it in lines over two pipes, with its error output
 * going to a log. Ask sends one JSON command and waits for one line back, using Send and
 * ReadAnswer, and describes what went wrong when that fails. The raw wait status is kept in
 * status_, negative until the child has been collected, so Kill, Wait and the destructor do not
 * collect it twice.
 */
#include "game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace soak {

double NowMs() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, so deadlines hold.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

GameProcess::GameProcess(const std::string& binary, const std::vector<std::string>& args,
                         const std::string& logPath)
    : logPath_(logPath) {
    int in[2], out[2];
    // Close-on-exec drops the original pipe ends in the game; the copies dup2 makes on 0 and 1
    // stay open.
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    std::vector<std::string> argv = {binary, "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        int log = open(logPath.empty() ? "/dev/null" : logPath.c_str(),
                       O_WRONLY | O_CREAT | O_APPEND, 0644);
        // If the log cannot be opened, the child keeps the error output it inherited.
        if (log >= 0) dup2(log, 2);
        std::vector<char*> cargs;
        for (std::string& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        execv(binary.c_str(), cargs.data());
        // Reached only when execv fails; _exit leaves the exit handlers and buffers copied from
        // the parent alone.
        _exit(127);
    }
    close(in[0]);
    // If this end stayed open here, reading would not report the end of output after the game
    // exits.
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    if (pid_ < 0) {
        close(toChild_);
        close(fromChild_);
        toChild_ = fromChild_ = -1;
    }
}

GameProcess::~GameProcess() {
    if (pid_ > 0 && status_ < 0) Kill();
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
}

bool GameProcess::Send(const std::string& line) {
    if (toChild_ < 0) return false;
    std::string text = line + "\n";
    size_t done = 0;
    // A pipe may take only part of the text, so writing goes on from where it stopped.
    while (done < text.size()) {
        ssize_t n = write(toChild_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool GameProcess::ReadAnswer(std::string& line, int timeoutMs, bool& timedOut) {
    timedOut = false;
    const double deadline = NowMs() + timeoutMs;
    for (;;) {
        // Looks in the buffer before reading: if two answers arrived together, this call returns
        // the first and keeps the second for the next call.
        const size_t nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        if (fromChild_ < 0) return false;
        const int left = static_cast<int>(deadline - NowMs());
        if (left <= 0) {
            timedOut = true;
            return false;
        }
        pollfd p{fromChild_, POLLIN, 0};
        const int r = poll(&p, 1, left);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) continue;  // the deadline check above ends it
        char chunk[65536];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // End of output or a read error: timedOut stays false, which is how Ask tells an ended
            // game from a hanging one.
            close(fromChild_);
            fromChild_ = -1;
            return false;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

bool GameProcess::Ask(const nlohmann::json& command, nlohmann::json& answer, int timeoutMs,
                      std::string& error) {
    const std::string line = command.dump();
    std::string reply;
    bool timedOut = false;
    if (!Send(line) || !ReadAnswer(reply, timeoutMs, timedOut)) {
        if (timedOut) {
            error = "no answer within " + std::to_string(timeoutMs / 1000) + " s to " + line +
                    " (the game hangs)";
        } else {
            // The output can close a little before the process can be collected, so it gets up to
            // 5 s; a negative result means no exit was seen in that time.
            const int status = Wait(5000);
            error = "the game ended while answering " + line + ": " +
                    (status < 0 ? std::string("it closed its output") : DescribeStatus(status));
        }
        return false;
    }
    answer = nlohmann::json::parse(reply, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        error = "the answer to " + line + " is not a JSON object: " + reply.substr(0, 300);
        return false;
    }
    return true;
}

void GameProcess::Kill() {
    if (pid_ <= 0 || status_ >= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Waits without a time limit, and starts again when a signal interrupts it.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = status;
}

int GameProcess::Wait(int timeoutMs) {
    if (pid_ <= 0) return -1;
    if (status_ >= 0) return status_;
    const double deadline = NowMs() + timeoutMs;
    for (;;) {
        int status = 0;
        // Checks without blocking, and at least once even with a timeout of 0.
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            status_ = status;
            return status_;
        }
        if (NowMs() >= deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string GameProcess::DescribeStatus(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

long GameProcess::ResidentKb() const {
    if (pid_ <= 0 || status_ >= 0) return 0;
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    while (in >> key) {
        // Reads the first word of each line and skips the rest until the resident size turns up.
        if (key == "VmRSS:") {
            long kb = 0;
            in >> kb;
            return kb;
        }
        std::string rest;
        std::getline(in, rest);
    }
    return 0;
}

std::string GameProcess::LogTail(int lines) const {
    std::ifstream in(logPath_);
    std::vector<std::string> all;
    std::string line;
    while (std::getline(in, line)) all.push_back(line);
    std::ostringstream out;
    // With 10 lines in the log and 3 wanted it starts at index 7; a shorter log is given whole.
    for (size_t i = all.size() > static_cast<size_t>(lines) ? all.size() - lines : 0;
         i < all.size(); ++i)
        out << "    | " << all[i] << "\n";
    return out.str();
}

}  // namespace soak
