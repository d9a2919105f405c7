// Files that are not regular files, made in a test's own folder: named
// pipes with a reader or a writer on the other end, device nodes, and
// small or read-only file systems mounted for the test (the tests run as
// root). Also a bounded run of a step in a child process, so that a step
// that would wait for ever fails instead of hanging the test.
#ifndef TVX_SPECIAL_FILES_H
#define TVX_SPECIAL_FILES_H

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace tvxtest {

// The kind of what stands at a name, without following a link: 'f'
// regular, 'd' directory, 'l' link, 'p' pipe, 'c' character device, 's'
// socket, '-' nothing.
inline char kind_of(const std::string &name)
{
    struct stat st;
    if (lstat(name.c_str(), &st) != 0) return '-';
    if (S_ISREG(st.st_mode)) return 'f';
    if (S_ISDIR(st.st_mode)) return 'd';
    if (S_ISLNK(st.st_mode)) return 'l';
    if (S_ISFIFO(st.st_mode)) return 'p';
    if (S_ISCHR(st.st_mode)) return 'c';
    if (S_ISSOCK(st.st_mode)) return 's';
    return '?';
}

// A character device node of the given numbers (1 3 the null device, 1 5
// the zero device, 1 7 the full device).
inline bool make_device(const std::string &name, unsigned major_no, unsigned minor_no)
{
    return mknod(name.c_str(), S_IFCHR | 0666, makedev(major_no, minor_no)) == 0;
}

// Reads a named pipe to its end on a thread of its own: what the other
// end wrote comes back from finish(). Should nothing ever open the pipe
// for writing, finish() opens and closes it itself, so that it never
// waits for ever.
class PipeReader {
public:
    explicit PipeReader(std::string name) : name_(std::move(name))
    {
        thread_ = std::thread([this] {
            const int fd = open(name_.c_str(), O_RDONLY);
            if (fd < 0) return;
            char buf[65536];
            for (ssize_t n; (n = read(fd, buf, sizeof buf)) != 0;) {
                if (n < 0) {
                    if (errno == EINTR) continue;
                    break;
                }
                data_.append(buf, static_cast<size_t>(n));
            }
            close(fd);
        });
    }
    ~PipeReader() { finish(); }
    PipeReader(const PipeReader &) = delete;
    PipeReader &operator=(const PipeReader &) = delete;
    const std::string &finish()
    {
        if (thread_.joinable()) {
            // Succeeds only while the reader still waits in its open: it
            // then sees an empty pipe. Once the reader holds the pipe this
            // adds nothing to what it reads.
            const int fd = open(name_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
            thread_.join();
        }
        return data_;
    }

private:
    std::string name_;
    std::string data_;
    std::thread thread_;
};

// Writes data into a named pipe from a thread of its own, once something
// opens the pipe for reading. Meant for a step of run_bounded: the child
// ignores SIGPIPE, so a reader that goes away early ends the writing, and
// a reader that never comes ends in the child's time limit.
class PipeWriter {
public:
    PipeWriter(std::string name, std::string data) : name_(std::move(name)), data_(std::move(data))
    {
        thread_ = std::thread([this] {
            const int fd = open(name_.c_str(), O_WRONLY);
            if (fd < 0) return;
            size_t done = 0;
            while (done < data_.size()) {
                const ssize_t n = write(fd, data_.data() + done, data_.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            close(fd);
        });
    }
    ~PipeWriter() { thread_.join(); }
    PipeWriter(const PipeWriter &) = delete;
    PipeWriter &operator=(const PipeWriter &) = delete;

private:
    std::string name_;
    std::string data_;
    std::thread thread_;
};

// A tmpfs of the given size mounted on a new folder, read-only when asked;
// unmounted again at the end of the test.
class SmallDisk {
public:
    SmallDisk(const std::string &folder, const std::string &size, bool read_only = false) : folder_(folder)
    {
        std::filesystem::create_directories(folder_);
        const std::string options = "size=" + size + ",mode=0755";
        mounted_ = mount("tvxtest", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted_) error_ = std::strerror(errno);
        if (mounted_ && read_only &&
            mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, options.c_str()) != 0) {
            error_ = std::strerror(errno);
            ok_ = false;
        }
    }
    ~SmallDisk()
    {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool ok() const { return mounted_ && ok_; }
    const std::string &error() const { return error_; }

private:
    std::string folder_;
    bool mounted_ = false;
    bool ok_ = true;
    std::string error_;
};

// Runs step in a child process that is stopped after seconds; returns its
// exit status, or 128 + the signal that ended it (SIGALRM when it waited
// too long). What the child writes on standard output goes to out.
inline int run_bounded(unsigned seconds, const std::function<void()> &step, const std::string &out = "child.txt")
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen(out.c_str(), "w", stdout) == nullptr) _exit(100);
        signal(SIGPIPE, SIG_IGN);
        alarm(seconds);
        step();
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace tvxtest

#endif
