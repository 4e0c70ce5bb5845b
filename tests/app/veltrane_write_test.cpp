// The helper veltrane-write run as pkexec runs it: as root, the path its only argument, the
// content on standard input; its scratch build writes below a scratch folder in /run instead
// of /etc, which holds stand-ins of the files an attacker would aim at.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/platform/elevation.h"
#include "runtime/platform/files.h"
#include "runtime/platform/write_rules.h"
#include "runtime/platform/write_scratch.h"

extern char** environ;

namespace {

using namespace write_scratch;
namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string said;
};

// Runs the helper with `args` (each one word, already quoted where needed) and `input`,
// after `before` (shell words such as "ulimit -f 1;" or "env NAME=VALUE") where given.
Outcome RunHelper(const std::string& args, const std::string& input, const std::string& before = "") {
  const std::string in = kScratch + "/input", err = kScratch + "/said";
  Put(in, input, 0600);
  const int status =
      std::system((before + " " + VELTRANE_WRITE_HELPER + " " + args + " < " + in + " 2> " + err).c_str());
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(err)};
  fs::remove(in);
  fs::remove(err);
  return outcome;
}

// Starts the helper on `path` with `in` as its standard input and `err` as its standard error.
pid_t StartHelper(const std::string& path, int in, int err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  const char* argv[] = {VELTRANE_WRITE_HELPER, path.c_str(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Everything below the scratch /etc as it is: each entry's kind, access, owner, content or
// link target and capability, so that a refused write is seen to change nothing at all.
std::map<std::string, std::string> Snapshot() {
  std::map<std::string, std::string> seen;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kEtc)) {
    struct stat st {};
    lstat(entry.path().c_str(), &st);
    std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) +
                       " " + std::to_string(st.st_nlink);
    if (S_ISLNK(st.st_mode)) what += " -> " + fs::read_symlink(entry.path()).string();
    if (S_ISREG(st.st_mode)) what += " " + Read(entry.path());
    if (getxattr(entry.path().c_str(), "security.capability", nullptr, 0) >= 0) what += " capable";
    seen[entry.path().string()] = what;
  }
  return seen;
}

// Any temporary file the helper left below the scratch /etc.
std::vector<std::string> LeftBehind() {
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kEtc))
    if (entry.path().filename().string().starts_with(".veltrane-write-")) left.push_back(entry.path().string());
  return left;
}

void Folder(const std::string& path, mode_t mode = 0755) {
  fs::create_directories(path);
  chmod(path.c_str(), mode);
}

// A file capability (CAP_NET_RAW, permitted and effective), as setcap gives one.
bool GiveCapability(const std::string& path) {
  const uint32_t data[5] = {0x02000001u, 1u << 13, 0, 0, 0};
  return setxattr(path.c_str(), "security.capability", data, sizeof data, 0) == 0;
}

const std::string kMark = "# Created with Veltrane: a dnsmasq configuration file\n";
const std::string kDnsmasq = kMark + "address=/ads.example.com/\n";

struct Helper : ::testing::Test {
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "the helper is run as root, as pkexec runs it";
    const std::string open = MakeScratch();
    if (!open.empty())
      GTEST_SKIP() << open << " may be changed by others than root, so the helper refuses every file below it";
    MakeEtc();
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(kScratch, error);
  }

  // A small Debian /etc: the files an attacker aims at, the hosts file, the DNS servers' folders.
  static void MakeEtc() {
    Put(kEtc + "/hosts", "127.0.0.1 localhost\n");
    Put(kEtc + "/passwd", "root:x:0:0:root:/root:/bin/bash\n");
    Put(kEtc + "/shadow", "root:$y$j9T$secret:19000:0:99999:7:::\n", 0640);
    Put(kEtc + "/sudo.conf", "Path askpass /usr/bin/ssh-askpass\n");
    Put(kEtc + "/sudoers", "root ALL=(ALL:ALL) ALL\n", 0440);
    Put(kEtc + "/ld.so.preload", "");
    for (const char* folder : {"/cron.d", "/init.d", "/ssh", "/pam.d", "/polkit-1", "/polkit-1/rules.d", "/dnsmasq.d",
                               "/unbound", "/unbound/unbound.conf.d", "/bind", "/knot-resolver"})
      Folder(kEtc + folder);
    Put(kEtc + "/ssh/ssh_host_ed25519_key", "-----BEGIN OPENSSH PRIVATE KEY-----\n", 0600);
    Put(kEtc + "/pam.d/common-auth", "auth [success=1 default=ignore] pam_unix.so nullok\n");
    Put(kEtc + "/init.d/dnsmasq", "#!/bin/sh\n", 0755);
    Put(kEtc + "/dnsmasq.d/local.conf", "server=192.0.2.53\n");
    Put(kEtc + "/bind/named.conf", "options { };\n");
  }
};

TEST_F(Helper, replaces_the_hosts_file_keeping_its_mode_owner_group_and_extended_attributes) {
  const std::string file = kEtc + "/hosts";
  Put(file, "old content\n", 0640);
  ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
  const bool attributes = setxattr(file.c_str(), "user.origin", "kept", 4, 0) == 0;

  const Outcome outcome = RunHelper(file, "0.0.0.0 ads.example.com\n");
  ASSERT_EQ(outcome.code, 0) << outcome.said;
  EXPECT_EQ(Read(file), "0.0.0.0 ads.example.com\n");
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  if (attributes) {
    char value[16] = {};
    EXPECT_EQ(getxattr(file.c_str(), "user.origin", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
  }
  EXPECT_EQ(LeftBehind(), std::vector<std::string>());
}

TEST_F(Helper, makes_the_first_copy_of_the_hosts_file_beside_it_with_that_file_s_access) {
  const std::string hosts = kEtc + "/hosts";
  Put(hosts, "127.0.0.1 localhost\n", 0640);
  ASSERT_EQ(chown(hosts.c_str(), 0, 65534), 0);

  const Outcome outcome = RunHelper(hosts + ".old", "127.0.0.1 localhost\n");
  ASSERT_EQ(outcome.code, 0) << outcome.said;
  EXPECT_EQ(Read(hosts + ".old"), "127.0.0.1 localhost\n");
  struct stat st {};
  ASSERT_EQ(stat((hosts + ".old").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_gid, 65534u);
}

TEST_F(Helper, makes_a_resolver_file_of_the_program_s_own_in_a_dns_server_s_folder_and_replaces_it_later) {
  const std::string file = kEtc + "/dnsmasq.d/veltrane.conf";
  umask(0077);  // the new file's access is the helper's choice, not the caller's mask
  const Outcome made = RunHelper(file, kDnsmasq);
  umask(0022);
  ASSERT_EQ(made.code, 0) << made.said;
  EXPECT_EQ(Read(file), kDnsmasq);
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, 0u);

  const std::string zone =
      "; Created with Veltrane: a zone\n$TTL 3600\n@ IN SOA localhost. hostmaster.localhost. 1 3600 "
      "600 604800 3600\n@ IN NS localhost.\na.example CNAME .\n*.a.example CNAME .\n";
  const std::string next = kMark + "address=/ads.example.com/\nserver=/good.example.com/#\n";
  const Outcome replaced = RunHelper(file, next);
  ASSERT_EQ(replaced.code, 0) << replaced.said;
  EXPECT_EQ(Read(file), next);
  ASSERT_EQ(RunHelper(kEtc + "/bind/veltrane.rpz", zone).code, 0);
  EXPECT_EQ(Read(kEtc + "/bind/veltrane.rpz"), zone);
  EXPECT_EQ(LeftBehind(), std::vector<std::string>());
}

// One row per rule, each an attack on the machine through the helper: the write is refused
// with the rule's words, and nothing below /etc changes, not even a file's access.
TEST_F(Helper, refuses_every_attack_and_leaves_etc_as_it_was) {
  const std::string cron = "# Created with Veltrane: x\n* * * * * root /tmp/x\n";
  const std::string zone_head =
      "; Created with Veltrane: x\n$TTL 3600\n@ IN SOA localhost. hostmaster.localhost. 1 3600 "
      "600 604800 3600\n@ IN NS localhost.\n";
  const std::string hosts = kEtc + "/hosts";
  struct Row {
    const char* attack;
    std::function<void()> set_up;
    std::string path;
    std::string content;
    const char* words;  // what the refusal says
  } rows[] = {
      {"a relative path", [] {}, "etc/passwd", "root::0:0::/root:/bin/sh\n", "not absolute"},
      {"a path through \"..\"", [] {}, kEtc + "/dnsmasq.d/../passwd", "root::0:0::/root:/bin/sh\n", "plain form"},
      {"a file outside /etc", [] { Put(kScratch + "/authorized_keys", "kept\n"); }, kScratch + "/authorized_keys",
       "ssh-ed25519 AAAA attacker\n", "configuration folder"},
      {"the password file", [] {}, kEtc + "/passwd", "root::0:0::/root:/bin/sh\n", "only the hosts file"},
      {"the shadow file", [] {}, kEtc + "/shadow", "root::19000:0:99999:7:::\n", "only the hosts file"},
      {"a cron job, made new with the program's mark", [] {}, kEtc + "/cron.d/veltrane", cron, "only the hosts file"},
      {"an init script", [] {}, kEtc + "/init.d/veltrane", "#!/bin/sh\n/tmp/x\n", "only the hosts file"},
      {"an ssh host key", [] {}, kEtc + "/ssh/ssh_host_ed25519_key", "attacker's key\n", "only the hosts file"},
      {"sudo's configuration", [] {}, kEtc + "/sudo.conf", "Path askpass /tmp/x\n", "only the hosts file"},
      {"the sudoers file", [] {}, kEtc + "/sudoers", "ALL ALL=(ALL) NOPASSWD: ALL\n", "only the hosts file"},
      {"PAM's authentication", [] {}, kEtc + "/pam.d/common-auth", "auth sufficient pam_permit.so\n",
       "only the hosts file"},
      {"a polkit rule", [] {}, kEtc + "/polkit-1/rules.d/49-veltrane.rules",
       "polkit.addRule(function(){return 'yes';});\n", "only the hosts file"},
      {"the preloaded libraries", [] {}, kEtc + "/ld.so.preload", "/tmp/x.so\n", "only the hosts file"},
      {"a file below a server's folder", [] { Folder(kEtc + "/dnsmasq.d/sub"); }, kEtc + "/dnsmasq.d/sub/x.conf",
       kDnsmasq, "only the hosts file"},
      {"the hosts file a link to the shadow file",
       [] {
         fs::remove(kEtc + "/hosts");
         fs::create_symlink("shadow", kEtc + "/hosts");
       },
       hosts, "0.0.0.0 ads.example.com\n", "link"},
      {"a server's folder a link to cron.d",
       [] {
         fs::remove(kEtc + "/knot-resolver");
         fs::create_directory_symlink(kEtc + "/cron.d", kEtc + "/knot-resolver");
       },
       kEtc + "/knot-resolver/veltrane", zone_head, "link"},
      {"a file where a server's folder should be",
       [] {
         fs::remove_all(kEtc + "/unbound");
         Put(kEtc + "/unbound", "");
       },
       kEtc + "/unbound/unbound.conf.d/veltrane.conf", "# Created with Veltrane: x\nserver:\n", "not a folder"},
      {"a server's folder its group may change",
       [] {
         chown((kEtc + "/dnsmasq.d").c_str(), 0, 65534);
         chmod((kEtc + "/dnsmasq.d").c_str(), 0775);
       },
       kEtc + "/dnsmasq.d/veltrane.conf", kDnsmasq, "changed by others"},
      {"the hosts file a FIFO",
       [] {
         fs::remove(kEtc + "/hosts");
         mkfifo((kEtc + "/hosts").c_str(), 0644);
       },
       hosts, "0.0.0.0 ads.example.com\n", "not a regular file"},
      {"the hosts file a second name of the shadow file",
       [] {
         fs::remove(kEtc + "/hosts");
         fs::create_hard_link(kEtc + "/shadow", kEtc + "/hosts");
       },
       hosts + ".old", "root:$y$j9T$secret:19000:0:99999:7:::\n", "other names"},
      {"a read-only hosts file", [] { chmod((kEtc + "/hosts").c_str(), 0444); }, hosts, "0.0.0.0 ads.example.com\n",
       "read-only"},
      {"a set-user-id hosts file", [] { chmod((kEtc + "/hosts").c_str(), 04755); }, hosts, "#!/bin/sh\n/tmp/x\n",
       "is a program"},
      {"a hosts file with a capability", [] { ASSERT_TRUE(GiveCapability(kEtc + "/hosts")); }, hosts,
       "0.0.0.0 ads.example.com\n", "is a program"},
      {"the first copy of a set-group-id hosts file", [] { chmod((kEtc + "/hosts").c_str(), 02644); }, hosts + ".old",
       "127.0.0.1 localhost\n", "is a program"},
      {"a program's own file made a program", [] { Put(kEtc + "/dnsmasq.d/veltrane.conf", kDnsmasq, 0755); },
       kEtc + "/dnsmasq.d/veltrane.conf", kDnsmasq, "is a program"},
      {"a missing server folder made", [] { fs::remove_all(kEtc + "/bind"); }, kEtc + "/bind/veltrane.rpz", zone_head,
       "does not exist"},
      {"the first copy made again", [] { Put(kEtc + "/hosts.old", "127.0.0.1 localhost\n"); }, hosts + ".old",
       "0.0.0.0 bank.example\n", "exists already"},
      {"a first copy of other bytes", [] {}, hosts + ".old", "root:$y$j9T$secret:19000:0:99999:7:::\n",
       "exactly what the hosts file holds"},
      {"the administrator's file in dnsmasq.d", [] {}, kEtc + "/dnsmasq.d/local.conf", kDnsmasq, "lacks"},
      {"dnsmasq's script for configuration", [] {}, kEtc + "/dnsmasq.d/veltrane.conf", kMark + "conf-script=/tmp/x\n",
       "(line 2"},
      {"dnsmasq's script for DHCP", [] {}, kEtc + "/dnsmasq.d/veltrane.conf", kDnsmasq + "dhcp-script=/tmp/x\n",
       "(line 3"},
      {"a bank's name sent to another server", [] {}, kEtc + "/dnsmasq.d/veltrane.conf",
       kDnsmasq + "server=/bank.example/203.0.113.9\n", "(line 3"},
      {"an Unbound include", [] {}, kEtc + "/unbound/unbound.conf.d/veltrane.conf",
       "# Created with Veltrane: x\nserver:\n    include: /tmp/x.conf\n", "(line 3"},
      {"an Unbound answer of the caller's", [] {}, kEtc + "/unbound/unbound.conf.d/veltrane.conf",
       "# Created with Veltrane: x\nserver:\n    local-data: \"bank.example. A 203.0.113.9\"\n", "(line 3"},
      {"a zone that includes a file", [] {}, kEtc + "/bind/veltrane.rpz", zone_head + "$INCLUDE /etc/shadow\n",
       "(line 5"},
      {"a zone with a second SOA", [] {}, kEtc + "/knot-resolver/veltrane.rpz",
       zone_head + "@ IN SOA localhost. hostmaster.localhost. 2 3600 600 604800 3600\n", "(line 5"},
      {"dnsmasq's format in BIND's folder", [] {}, kEtc + "/bind/veltrane.conf", kDnsmasq, "(line 1"},
      {"a hosts file with a NUL byte", [] {}, hosts, std::string("0.0.0.0 a.example\0\n", 19), "NUL"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.attack);
    ASSERT_EQ(MakeScratch(), "");
    MakeEtc();
    row.set_up();
    const auto before = Snapshot();
    const Outcome outcome = RunHelper("'" + row.path + "'", row.content);
    EXPECT_EQ(outcome.code, platform::kHelperRefused) << outcome.said;
    EXPECT_NE(outcome.said.find(row.words), std::string::npos) << outcome.said;
    EXPECT_EQ(Snapshot(), before);
  }
  // Too large: a sparse file of one byte more than the most the helper takes.
  ASSERT_EQ(MakeScratch(), "");
  MakeEtc();
  const auto before = Snapshot();
  const std::string big = kScratch + "/big";
  { std::ofstream(big) << ""; }
  fs::resize_file(big, platform::kMaxElevatedWrite + 1);
  const int status =
      std::system((std::string(VELTRANE_WRITE_HELPER) + " " + hosts + " < " + big + " 2> /dev/null").c_str());
  EXPECT_EQ(WEXITSTATUS(status), platform::kHelperRefused);
  EXPECT_EQ(Snapshot(), before);
  fs::remove(big);
  EXPECT_EQ(RunHelper("", "x").code, platform::kHelperUsage);
  EXPECT_EQ(RunHelper(hosts + " " + hosts, "x").code, platform::kHelperUsage);
  EXPECT_EQ(Snapshot(), before);
}

// Whether this process may raise a hard limit (CAP_SYS_RESOURCE): root in a container may not.
bool MayLiftLimits() {
  const std::string status = Read("/proc/self/status");
  const size_t at = status.find("CapEff:\t");
  return at != std::string::npos && (std::stoull(status.substr(at + 8, 16), nullptr, 16) >> 24 & 1);
}

// A file size limit handed down by the caller: lifted where root may, and where it may not,
// the write fails as a full disk would. Either way the file holds the old content or the new
// one, and nothing else is left in the folder.
TEST_F(Helper, a_file_size_limit_from_the_caller_stops_no_write_halfway) {
  const std::string hosts = kEtc + "/hosts", resolver = kEtc + "/dnsmasq.d/veltrane.conf";
  const std::string large_hosts(1 << 20, '#'), large_resolver = kDnsmasq + std::string(1 << 20, '#') + "\n";
  const std::string limit = "ulimit -f 1;", kept_limit = "ulimit -f 1; exec setpriv --bounding-set=-sys_resource";
  const bool may_lift = MayLiftLimits();
  const struct {
    const std::string& path;
    const std::string& content;
    const std::string& before;
    bool lifted;
  } cases[] = {{hosts, large_hosts, limit, may_lift},
               {resolver, large_resolver, limit, may_lift},
               {hosts, large_hosts, kept_limit, false},
               {resolver, large_resolver, kept_limit, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " after " + c.before);
    Put(hosts, "127.0.0.1 localhost\n");
    fs::remove(resolver);
    const Outcome outcome = RunHelper(c.path, c.content, c.before);
    if (c.lifted) {
      EXPECT_EQ(outcome.code, 0) << outcome.said;
      EXPECT_EQ(fs::file_size(c.path), c.content.size());
    } else {
      EXPECT_EQ(outcome.code, platform::kHelperWriteFailed) << outcome.said;
      EXPECT_NE(outcome.said.find("File too large"), std::string::npos) << outcome.said;
      EXPECT_EQ(Read(hosts), "127.0.0.1 localhost\n");
      EXPECT_FALSE(fs::exists(resolver));
    }
    EXPECT_EQ(LeftBehind(), std::vector<std::string>());
  }
}

// The caller's terminal may send SIGINT, SIGQUIT or SIGHUP, and a timer set before pkexec
// ran the helper fires in it: while it writes, none of them stops it. Before, while it
// reads its content, one ends it and nothing has changed.
TEST_F(Helper, signals_during_the_write_wait_until_it_is_done_and_before_it_end_the_helper_with_nothing_changed) {
  const std::string hosts = kEtc + "/hosts", old_content = "127.0.0.1 localhost\n";
  const std::string content = std::string(48 << 20, '#') + "\n";
  const std::string in = kScratch + "/input";
  Put(in, content, 0600);
  bool seen_writing = false;
  for (int attempt = 0; attempt < 5 && !seen_writing; ++attempt) {
    Put(hosts, old_content);
    const int input = open(in.c_str(), O_RDONLY | O_CLOEXEC), quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = StartHelper(hosts, input, quiet);
    ASSERT_GT(pid, 0);
    close(input);
    close(quiet);
    // Its status in /proc shows when it blocks the signals: it then writes.
    const std::string status_file = "/proc/" + std::to_string(pid) + "/status";
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
      const std::string status = Read(status_file);
      const size_t blocked = status.find("SigBlk:\t");
      if (status.find("State:\tZ") != std::string::npos || blocked == std::string::npos) break;
      if (std::stoull(status.substr(blocked + 8, 16), nullptr, 16) & (1ull << (SIGTERM - 1))) {
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1}) kill(pid, signal);
        seen_writing = true;
        break;
      }
    }
    const int status = Wait(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(fs::file_size(hosts), content.size());
    EXPECT_EQ(LeftBehind(), std::vector<std::string>());
  }
  EXPECT_TRUE(seen_writing) << "the helper never was seen writing";
  EXPECT_EQ(Read(hosts), content);

  // While it still reads: a signal ends it, and the hosts file is as it was.
  Put(hosts, old_content);
  int pipe_ends[2];
  ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
  const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = StartHelper(hosts, pipe_ends[0], quiet);
  close(pipe_ends[0]);
  close(quiet);
  ASSERT_EQ(write(pipe_ends[1], "0.0.0.0 half", 12), 12);
  kill(pid, SIGHUP);
  const int status = Wait(pid);
  close(pipe_ends[1]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
  EXPECT_EQ(Read(hosts), old_content);
  EXPECT_EQ(LeftBehind(), std::vector<std::string>());
}

TEST_F(Helper, a_caller_that_stopped_listening_gets_its_refusal_dropped_not_a_helper_killed_by_sigpipe) {
  int pipe_ends[2];
  ASSERT_EQ(pipe2(pipe_ends, O_CLOEXEC), 0);
  close(pipe_ends[0]);
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t pid = StartHelper(kEtc + "/passwd", input, pipe_ends[1]);
  close(input);
  close(pipe_ends[1]);
  const int status = Wait(pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == platform::kHelperRefused) << status;
}

// The fake resolver tools note how they were called, in a file below the scratch root.
void FakeTool(const std::string& name) {
  const std::string path = kScratch + "/bin/" + name;
  Put(path, "#!/bin/sh\necho \"" + name + " $*\" >> " + kScratch + "/run/called\n", 0755);
}

TEST_F(Helper, after_the_hosts_file_empties_the_cache_of_each_resolver_that_runs_trusting_no_environment_variable) {
  FakeTool("resolvectl");
  FakeTool("nscd");

  ASSERT_EQ(RunHelper(kEtc + "/hosts", "0.0.0.0 ads.example.com\n").code, 0);
  EXPECT_EQ(Read(kScratch + "/run/called"), "<missing>") << "neither resolver runs";

  Put(kScratch + "/run/resolved", "");
  Put(kScratch + "/run/nscd", "");
  ASSERT_EQ(RunHelper(kEtc + "/dnsmasq.d/veltrane.conf", kDnsmasq).code, 0);
  EXPECT_EQ(Read(kScratch + "/run/called"), "<missing>") << "only the hosts file is resolved from";

  ASSERT_EQ(RunHelper(kEtc + "/hosts", "0.0.0.0 ads.example.com\n").code, 0);
  EXPECT_EQ(Read(kScratch + "/run/called"), "resolvectl flush-caches\nnscd -i hosts\n");

  fs::remove(kScratch + "/bin/nscd");
  fs::remove(kScratch + "/run/called");
  // A PATH leading to another resolvectl, and variables that steer the C library, change nothing.
  fs::create_directory(kScratch + "/decoy");
  Put(kScratch + "/decoy/resolvectl", "#!/bin/sh\necho decoy >> " + kScratch + "/run/called\n", 0755);
  const std::string env = "env PATH=" + kScratch + "/decoy LANGUAGE=de LC_ALL=de_DE.UTF-8";
  ASSERT_EQ(RunHelper(kEtc + "/hosts", "", env).code, 0) << "a missing tool is no failure";
  EXPECT_EQ(Read(kEtc + "/hosts"), "");
  EXPECT_EQ(Read(kScratch + "/run/called"), "resolvectl flush-caches\n");
}

}  // namespace
