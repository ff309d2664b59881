/*
 * Resolves a path to the place it leads to by walking it name by name, asks the installed check
 * about that place and returns it for the caller to open. Every kind of use runs through the same
 * check; a removal differs in that it leaves the last name unresolved. The check is one pointer
 * shared by all threads, while the count that exempts deciding reads belongs to each thread.
 */
#include "platform/system/kirjoituskohde.h"

#include "platform/db/virhe.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one path.
constexpr int kLinkkejaEnintaan = 40;

std::atomic<KirjoituksenTarkistus> gTarkistus{nullptr};

// How many PaatoksenLuku scopes (the check's own included) this thread is in.
thread_local int tPaatoksenLukuja = 0;

// The text of the link `polku`; false when it is no link.
bool LinkinSisalto(const QString& polku, QString& sisalto)
{
    const QByteArray nimi = QFile::encodeName(polku);
    struct stat st;
    if (::lstat(nimi.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    // readlink cuts a long target silently, so only a result shorter than the buffer is known to
    // be whole. A 10-byte target gets 11 bytes and passes; if it has grown to fill them, the
    // buffer doubles and the read repeats. Links that report size 0 start from 4096.
    QByteArray puskuri(st.st_size > 0 ? st.st_size + 1 : 4096, '\0');
    for (;;) {
        const ssize_t n = ::readlink(nimi.constData(), puskuri.data(), puskuri.size());
        if (n < 0) return false;
        if (n < puskuri.size()) {
            sisalto = QFile::decodeName(puskuri.left(n));
            return true;
        }
        puskuri.resize(puskuri.size() * 2);
    }
}

}  // namespace

// With "/a/l/x" and l pointing to "../b", the walk reaches "/a", puts "..", "b" before "x" and
// ends at "/b/x".
QString KirjoituksenKohde(const QString& polku)
{
    if (polku.isEmpty()) return QString();
    const QString alku = QDir::isAbsolutePath(polku) ? polku : QDir::currentPath() + QLatin1Char('/') + polku;
    QStringList jaljella = alku.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString tulos;  // without links; "" is the file system's root
    int linkkeja = 0;
    while (!jaljella.isEmpty()) {
        const QString osa = jaljella.takeFirst();
        if (osa == QLatin1String(".")) continue;
        if (osa == QLatin1String("..")) {
            // `tulos` holds no links, so cutting its last part gives the real parent; at the root
            // the index is -1 and the clamp keeps it at the root.
            tulos.truncate(std::max<qsizetype>(0, tulos.lastIndexOf(QLatin1Char('/'))));
            continue;
        }
        const QString seuraava = tulos + QLatin1Char('/') + osa;
        QString linkki;
        if (!LinkinSisalto(seuraava, linkki)) {
            tulos = seuraava;
            continue;
        }
        if (++linkkeja > kLinkkejaEnintaan)
            throw Virhe(virhe::PolkuVirhe, QStringLiteral("Polussa on liikaa linkkejä: ") + polku);
        // A relative target continues from the folder holding the link, an absolute one from the
        // root.
        if (linkki.startsWith(QLatin1Char('/'))) tulos.clear();
        jaljella = linkki.split(QLatin1Char('/'), Qt::SkipEmptyParts) + jaljella;
    }
    return tulos.isEmpty() ? QStringLiteral("/") : tulos;
}

KirjoituksenTarkistus AsetaKirjoituksenTarkistus(KirjoituksenTarkistus tarkistus)
{
    return gTarkistus.exchange(tarkistus);
}

namespace {

// Runs the check installed, if any; what it reads to decide is not judged.
void Tarkista(const QString& polku, const QString& kohde, Tiedostokaytto kaytto)
{
    const KirjoituksenTarkistus tarkistus = gTarkistus.load();
    if (!tarkistus) return;
    // Must live until the check returns: without it, a check that reads through
    // TarkistettuAvattava would call itself without end.
    const PaatoksenLuku oma;
    tarkistus(polku, kohde, kaytto);
}

QString Tarkistettu(const QString& polku, Tiedostokaytto kaytto)
{
    if (polku.isEmpty()) return polku;
    const QString kohde = KirjoituksenKohde(polku);
    Tarkista(polku, kohde, kaytto);
    return kohde;
}

}  // namespace

QString TarkistettuKirjoituskohde(const QString& polku)
{
    return Tarkistettu(polku, Tiedostokaytto::Kirjoitus);
}

QString TarkistettuSijoituskohde(const QString& polku)
{
    return Tarkistettu(polku, Tiedostokaytto::Sijoitus);
}

QString TarkistettuLuettava(const QString& polku)
{
    return Tarkistettu(polku, Tiedostokaytto::Luku);
}

QString TarkistettuAvattava(const QString& polku)
{
    if (polku.isEmpty()) return polku;
    // Only the judging is skipped here; links are still followed.
    if (tPaatoksenLukuja > 0) {
        try {
            return KirjoituksenKohde(polku);
        } catch (const Virhe&) {
            return polku;  // links in a loop: the open fails as it would
        }
    }
    return Tarkistettu(polku, Tiedostokaytto::Avaus);
}

PaatoksenLuku::PaatoksenLuku()
{
    ++tPaatoksenLukuja;
}

PaatoksenLuku::~PaatoksenLuku()
{
    --tPaatoksenLukuja;
}

QString TarkistettuPoistettava(const QString& polku)
{
    if (polku.isEmpty()) return polku;
    QString p = QDir::isAbsolutePath(polku) ? polku : QDir::currentPath() + QLatin1Char('/') + polku;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    const qsizetype viiva = p.lastIndexOf(QLatin1Char('/'));
    const QString nimi = p.mid(viiva + 1);
    QString paikka;
    // These have no last name to keep apart, so the whole path is resolved.
    if (viiva < 0 || nimi.isEmpty() || nimi == QLatin1String(".") || nimi == QLatin1String("..")) {
        paikka = KirjoituksenKohde(p);
    } else {
        const QString kansio = KirjoituksenKohde(viiva == 0 ? QStringLiteral("/") : p.left(viiva));
        // The root is emptied first, so "/x" does not become "//x".
        paikka = (kansio == QLatin1String("/") ? QString() : kansio) + QLatin1Char('/') + nimi;
    }
    Tarkista(polku, paikka, Tiedostokaytto::Poisto);
    return paikka;
}

bool OnLinkki(const QString& polku)
{
    struct stat st;
    // A failing lstat, as for a missing name, counts as no link.
    return ::lstat(QFile::encodeName(polku).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
