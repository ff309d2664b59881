/*
 * Wraps an OpenSSL digest context for hashing piece by piece, and feeds files through it in 1 MiB
 * blocks so memory use stays constant.
 */
#include "platform/system/tiiviste.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <openssl/evp.h>
#include <unistd.h>

struct Sha256::Tila {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Tila() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : t_(std::make_unique<Tila>())
{
    // When this throws, t_ is already built, so its destructor still frees the context.
    if (!t_->ctx || EVP_DigestInit_ex(t_->ctx, EVP_sha256(), nullptr) != 1) throw std::bad_alloc();
}

Sha256::~Sha256() = default;

void Sha256::Lisaa(QByteArrayView tavut)
{
    if (!tavut.isEmpty()) EVP_DigestUpdate(t_->ctx, tavut.data(), size_t(tavut.size()));
}

QByteArray Sha256::Tulos()
{
    QByteArray d(32, Qt::Uninitialized);
    unsigned int n = 0;
    EVP_DigestFinal_ex(t_->ctx, reinterpret_cast<unsigned char*>(d.data()), &n);
    // A finalised context takes no more updates until it is initialised again.
    EVP_DigestInit_ex(t_->ctx, EVP_sha256(), nullptr);
    return d;
}

QByteArray TiedostonSha256(const QString& polku)
{
    const int fd = ::open(QFile::encodeName(polku).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    Sha256 h;
    QByteArray puskuri(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, puskuri.data(), size_t(puskuri.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return {};
        }
        // An empty file ends here at once and still gets a 32-byte digest, unlike the empty result
        // of a failure.
        if (n == 0) break;
        h.Lisaa(QByteArrayView(puskuri.constData(), n));
    }
    ::close(fd);
    return h.Tulos();
}
