#pragma once
// A second running copy of the program for the tests of what one copy does
// while another holds a period: a child process runs `teko` (opening a
// session, owning temporaries …), tells it is ready and holds what it took
// until Lopeta() or the end of the object; then it runs `loppu` (a commit of
// what it held) and ends.
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

class ToinenProsessi {
public:
    explicit ToinenProsessi(const std::function<void()>& teko, const std::function<void()>& loppu = {})
    {
        int valmis[2], lopeta[2];
        if (::pipe(valmis) != 0 || ::pipe(lopeta) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(valmis[0]);
            ::close(lopeta[1]);
            char c = 1;
            try {
                teko();
            } catch (...) {
                c = 0;
            }
            (void)!::write(valmis[1], &c, 1);
            (void)!::read(lopeta[0], &c, 1);
            try {
                if (loppu) loppu();
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(valmis[1]);
        ::close(lopeta[0]);
        lopeta_ = lopeta[1];
        char c = 0;
        ok_ = ::read(valmis[0], &c, 1) == 1 && c == 1;
        ::close(valmis[0]);
    }
    ~ToinenProsessi() { Lopeta(); }
    bool ok() const { return ok_; }
    void Lopeta()
    {
        if (lopeta_ >= 0) ::close(lopeta_);
        lopeta_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int lopeta_ = -1;
    bool ok_ = false;
};
