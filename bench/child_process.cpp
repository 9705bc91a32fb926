/*
 * Runs benchmark children as separate processes under a display of their own and collects what
 * they print, their CPU time and their exit status. A VideoDriver comes first and must outlive the
 * runs: its constructor starts the X server, and environment() turns the result into the variables
 * that runChild hands to the child. The child enters through runChildMode, and its figures come
 * back as text on a pipe, which ChildRun searches by word.
 */
#include "child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace qm::bench {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Any mode but "field" goes to the start-up child, which gets the mode alone; args are dropped.
int runChildMode(std::string_view mode, const std::vector<std::string_view>& args) {
  if (mode == "field") return runFieldChild(args);
  return runStartupChild(mode);
}

std::int64_t monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

VideoDriver::VideoDriver(int width, int height) {
  std::error_code error;
  for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
    // No break here: when both folders hold an Xvfb, the later one, /usr/local/bin, wins.
    if (fs::exists(fs::path(dir) / "Xvfb", error)) xvfb_ = fs::path(dir) / "Xvfb";
  }
  if (xvfb_.empty()) {
    name_ = "dummy";
    return;
  }
  // The process id spreads concurrent runs over displays 500 to 899: pid 1234 gives 1234 % 400 =
  // 34, so ":534".
  display_ = ":" + std::to_string(500 + ::getpid() % 400);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const char* argv[] = {xvfb_.c_str(), display_.c_str(), "-screen",
                        "0",           screen.c_str(),   "-nolisten",
                        "tcp",         "-noreset",       nullptr};
  if (posix_spawn(&server_, xvfb_.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) !=
      0) {
    server_ = 0;
    name_ = "dummy";
    return;
  }
  const fs::path socket = "/tmp/.X11-unix/X" + display_.substr(1);
  // The socket appears once the server listens; a child started earlier could not connect. The
  // wait ends after 100 × 50 ms = 5 s at the latest.
  for (int i = 0; i < 100 && !fs::exists(socket, error); ++i) std::this_thread::sleep_for(50ms);
  name_ = "Xvfb";
}

VideoDriver::~VideoDriver() {
  if (server_ > 0) {
    kill(server_, SIGTERM);
    // Reaps the server, so that it doesn't stay behind as a zombie process.
    waitpid(server_, nullptr, 0);
  }
}

std::vector<std::string> VideoDriver::environment(const fs::path& data) const {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    // Inherited values are dropped first, since a second entry of the same name would leave it
    // open which one the child reads.
    if (!v.starts_with("DISPLAY=") && !v.starts_with("SDL_VIDEODRIVER=") &&
        !v.starts_with("SDL_AUDIODRIVER=") && !v.starts_with("XDG_DATA_HOME=") &&
        !v.starts_with("XDG_CONFIG_HOME=")) {
      env.emplace_back(v);
    }
  }
  if (name_ == "Xvfb") {
    env.push_back("DISPLAY=" + display_);
    env.push_back("SDL_VIDEODRIVER=x11");
  } else {
    env.push_back("SDL_VIDEODRIVER=dummy");
  }
  env.push_back("SDL_AUDIODRIVER=dummy");
  env.push_back("XDG_DATA_HOME=" + data.string());
  env.push_back("XDG_CONFIG_HOME=" + data.string());
  return env;
}

long long ChildRun::value(std::string_view word) const {
  const std::size_t at = output.find(word);
  if (at == std::string::npos) return -1;
  // Parsing stops at the first character that can't belong to the number: "cpu_ns 52\nmade 3"
  // gives 52 for "cpu_ns ". A word with no number after it gives 0, not -1.
  return std::atoll(output.c_str() + at + word.size());
}

double ChildRun::number(std::string_view word) const {
  const std::size_t at = output.find(word);
  if (at == std::string::npos) return -1;
  return std::atof(output.c_str() + at + word.size());
}

ChildRun runChild(std::string_view mode, const std::vector<std::string>& args,
                  const std::vector<std::string>& env) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  const bool bare = mode == "bare";
  const std::string self =
      bare ? (exe.parent_path() / "quillmont-bare-window").string() : exe.string();
  const std::string modeText(mode);
  // These pointers borrow from self, modeText and args, which must stay alive and unchanged until
  // posix_spawn returns.
  std::vector<char*> argv{const_cast<char*>(self.c_str())};
  if (!bare) {
    argv.push_back(const_cast<char*>(kChildFlag));
    argv.push_back(const_cast<char*>(modeText.c_str()));
  }
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  ChildRun run;
  pid_t pid = 0;
  // Taken before the spawn, so that process creation counts towards the child's start-up time.
  run.startedNs = monotonicNs();
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go before the read loop, or read would never report
  // end of file.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  char buffer[4096];
  // Drained before waiting: a child that filled the pipe would block, and never exit, if the
  // parent waited first.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, n);
  close(out[0]);
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child, where getrusage would sum all the children waited
  // for.
  wait4(pid, &status, 0, &usage);
  run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// The process id keeps concurrent runs apart. The folder is left for the caller to remove.
fs::path scratchData(std::string_view name) {
  const fs::path dir = fs::temp_directory_path() /
                       ("quillmont-" + std::string(name) + "-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
}

}  // namespace qm::bench
