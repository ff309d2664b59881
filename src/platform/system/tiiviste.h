#pragma once
// SHA-256 of bytes and of files, the program's one content digest (archive
// manifests, the identities of replaced and restored files). It goes through
// the system's crypto library, which uses the processor's SHA instructions
// where it has them: a period of a hundred megabytes is digested in about a
// tenth of a second, where a portable implementation takes over a second.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void Lisaa(QByteArrayView tavut);
    // The 32 bytes of the digest; after it, the object starts anew.
    QByteArray Tulos();

private:
    struct Tila;
    std::unique_ptr<Tila> t_;
};

// The SHA-256 (32 bytes) of the bytes of the file at `polku`; empty when it
// cannot be opened or read to its end.
QByteArray TiedostonSha256(const QString& polku);
