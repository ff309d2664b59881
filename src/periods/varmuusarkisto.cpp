#include "periods/varmuusarkisto.h"

#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/varmuuskopio.h"
#include "company/kopionyritys.h"
#include "company/omattiedot.h"
#include "company/oikeudet.h"
#include "company/palautussuunnitelma.h"
#include "company/perustiedot.h"
#include "company/yritysluettelo.h"
#include "company/yritysovi.h"
#include "company/yritystunniste.h"
#include "periods/tilikausitiedostot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostolukot.h"
#include "platform/system/tiedostotoimet.h"
#include "platform/system/tiedostovahti.h"
#include "platform/system/tiiviste.h"
#include "platform/system/valiaikaistiedosto.h"
#include "platform/system/yksityinen.h"
#include "platform/system/zippaketti.h"
#include "platform/system/saie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>

#include <archive.h>
#include <archive_entry.h>
#include <algorithm>
#include <chrono>
#include <exception>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Virhe arkistovirhe(const QString& teksti)
{
    return Virhe(virhe::EiTietokanta, teksti);
}

bool levyTaynna(int e)
{
    return e == ENOSPC || e == EDQUOT;
}

// A file of the archive that could not be written out: a full disk is said
// so, the archive itself is sound.
[[noreturn]] void heitaPurkuvirhe(const QFile& ulos, const QString& arkisto)
{
    if (ulos.error() == QFileDevice::ResourceError || levyTaynna(errno)) throw TaysiLevyPurettaessa(arkisto);
    throw Virhe(virhe::LupaEvatty, QStringLiteral("Tiedostoa ei voitu purkaa: ") + ulos.errorString());
}

bool tavallinenNimi(const QString& nimi)
{
    if (nimi.isEmpty() || nimi == QLatin1String(".") || nimi == QLatin1String("..") || nimi.size() > 255)
        return false;
    for (QChar c : nimi)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

// The manifest's line naming the company: "# yritys: " + its folder name
// (a comment line for sha256sum). Archives made before it have none.
const QByteArray kYritysRivi = "# yritys: ";

QByteArray yrityksenRivi(const QString& yritys)
{
    if (yritys.isEmpty() || yritys.contains(QLatin1Char('\n')) || yritys.contains(QLatin1Char('\r'))) return {};
    return kYritysRivi + yritys.toUtf8() + '\n';
}

QString yritysManifestista(const QByteArray& tarkistus)
{
    for (const QByteArray& rivi : tarkistus.split('\n'))
        if (rivi.startsWith(kYritysRivi)) return QString::fromUtf8(rivi.mid(kYritysRivi.size())).trimmed();
    return QString();
}

// A copy of a company the user may not open is refused before it is unpacked
// (by its manifest) and again by its database once unpacked (for archives
// without the line, or one altered).
void tarkistaKopionYritys(const QString& yritys)
{
    if (const QString este = KopionYrityksenEste(yritys); !este.isEmpty()) throw Kielto(virhe::LupaEvatty, este);
}

enum class Laji { Tietokanta, Runko, Asetus, Tarkistus, Muu };

Laji lajiNimesta(const QString& nimi)
{
    if (nimi == kArkistonTarkistus) return Laji::Tarkistus;
    const QString p = QFileInfo(nimi).suffix().toLower();
    if (p == QLatin1String("qop")) return Laji::Tietokanta;
    if (p == QLatin1String("wtr")) return Laji::Runko;
    if (p == QLatin1String("oma")) return Laji::Asetus;
    return Laji::Muu;
}

class Kirjoittaja {
public:
    Kirjoittaja(const QString& polku, int taso) : polku_(polku)
    {
        a_ = archive_write_new();
        archive_write_set_format_zip(a_);
        archive_write_zip_set_compression_deflate(a_);
        archive_write_set_options(a_, QStringLiteral("zip:compression-level=%1").arg(taso).toLatin1().constData());
        if (archive_write_open_filename(a_, QFile::encodeName(polku).constData()) != ARCHIVE_OK)
            heita(QStringLiteral("Arkistoa ei voitu luoda: "));
    }
    ~Kirjoittaja()
    {
        if (a_) archive_write_free(a_);
    }
    // Adds the file under `nimi`; returns its SHA-256 in hex. `osa` hears
    // each piece's size; its false stops the work (virhe::Keskeytetty).
    QByteArray Lisaa(const QString& nimi, const QString& polku, const QDateTime& aika,
                     const std::function<bool(qint64)>& osa = {})
    {
        QFile f(polku);
        if (!f.open(QIODevice::ReadOnly))
            throw Virhe(virhe::LupaEvatty, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voitu lukea: ") + f.errorString());
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, nimi.toUtf8().constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, UudenTila(false, true));
        archive_entry_set_size(e, f.size());
        archive_entry_set_mtime(e, aika.toSecsSinceEpoch(), 0);
        const int rc = archive_write_header(a_, e);
        archive_entry_free(e);
        if (rc != ARCHIVE_OK) heita(QStringLiteral("Arkistoon ei voitu kirjoittaa: "));
        Sha256 h;
        while (!f.atEnd()) {
            const QByteArray b = f.read(1 << 20);
            if (b.isEmpty()) throw Virhe(virhe::LupaEvatty, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voitu lukea."));
            h.Lisaa(b);
            EnnenKirjoitusta(polku_, b.size());
            if (archive_write_data(a_, b.constData(), b.size()) != b.size())
                heita(QStringLiteral("Arkistoon ei voitu kirjoittaa: "));
            if (osa && !osa(b.size())) throw Virhe(virhe::Keskeytetty, QStringLiteral("Varmuuskopiointi keskeytettiin."));
        }
        return h.Tulos().toHex();
    }
    // Adds `tavut` under `nimi`; returns their SHA-256 in hex.
    QByteArray LisaaTavut(const QString& nimi, const QByteArray& tavut)
    {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, nimi.toUtf8().constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, UudenTila(false, true));
        archive_entry_set_size(e, tavut.size());
        archive_entry_set_mtime(e, QDateTime::currentSecsSinceEpoch(), 0);
        EnnenKirjoitusta(polku_, tavut.size());
        const int rc = archive_write_header(a_, e);
        archive_entry_free(e);
        if (rc != ARCHIVE_OK || archive_write_data(a_, tavut.constData(), tavut.size()) != tavut.size())
            heita(QStringLiteral("Arkistoon ei voitu kirjoittaa: "));
        Sha256 h;
        h.Lisaa(tavut);
        return h.Tulos().toHex();
    }
    void Sulje()
    {
        if (archive_write_close(a_) != ARCHIVE_OK) heita(QStringLiteral("Arkiston kirjoitus ei onnistunut: "));
    }

private:
    [[noreturn]] void heita(const QString& alku)
    {
        if (levyTaynna(archive_errno(a_)))
            throw Virhe(virhe::LevyTaynna, QStringLiteral("Levy on täynnä: varmuuskopiota ei voitu kirjoittaa kansioon ") +
                                               QFileInfo(polku_).absolutePath() +
                                               QStringLiteral(". Vapauta levytilaa tai valitse toinen kansio."));
        throw Virhe(virhe::LupaEvatty, alku + QString::fromLocal8Bit(archive_error_string(a_)));
    }
    QString polku_;
    archive* a_ = nullptr;
};

}  // namespace

QString ArkistonPolunNimi(const QString& polku)
{
    QString p = polku;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.section(QLatin1Char('/'), -1);
}

QString ArkistonPolunKansio(const QString& polku)
{
    QString p = polku;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.count(QLatin1Char('/')) >= 1 ? p.section(QLatin1Char('/'), -2, -2) : QString();
}

QString ArkistonNimi(const QString& tietokanta)
{
    const QString n = QFileInfo(tietokanta).fileName();
    return n.isEmpty() ? n : n.left(n.size() - 1) + QLatin1Char('_');
}

namespace {
ArkistonTiedot kirjoitaTilikausiarkisto(const QString& tietokanta, const QString& kohdekansio, int taso,
                                        const AjonEdistys& edistys);
}  // namespace

ArkistonTiedot KirjoitaTilikausiarkisto(const QString& tietokanta, const QString& kohdekansio, int taso,
                                        const AjonEdistys& edistys)
{
    try {
        return kirjoitaTilikausiarkisto(tietokanta, kohdekansio, taso, edistys);
    } catch (const Virhe& v) {
        // A full disk is told with the archive, not a work file of it.
        if (v.numero == virhe::LevyTaynna)
            throw TaysiLevy(IlmanLoppuviivoja(kohdekansio) + QLatin1Char('/') + ArkistonNimi(tietokanta));
        throw;
    }
}

namespace {

ArkistonTiedot kirjoitaTilikausiarkisto(const QString& tietokanta, const QString& kohdekansio, int taso,
                                        const AjonEdistys& edistys)
{
    const QFileInfo tk(tietokanta);
    if (!tk.isFile())
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Tilikautta ei löydy: ") + tietokanta);
    const QString nimetty = IlmanLoppuviivoja(kohdekansio) + QLatin1Char('/') + ArkistonNimi(tietokanta);
    if (!QFileInfo(IlmanLoppuviivoja(kohdekansio)).isDir())
        throw Virhe(virhe::PolkuaEiLoydy, QStringLiteral("Kansiota ei löydy: ") + kohdekansio);
    // The archive is made beside, and takes the name of, the landing place
    // the write check passed, before anything is written.
    const QString kohde = TarkistettuKirjoituskohde(nimetty);
    const QString kohteenKansio = QFileInfo(kohde).absolutePath();
    // The archive holds the books: it and its work files are private to
    // their owner.
    YksityinenLuonti yksityinen;
    // Work folders and archive temporaries of killed runs go first.
    SiivoaOrvotValiaikaiset(tk.absolutePath());
    SiivoaOrvotValiaikaiset(kohteenKansio);
    const OmaTyokansio tyo(tk.absolutePath(), QStringLiteral("~arkisto-"));

    // The period as a consistent copy, and its frame.
    const QString tkKopio = tyo.filePath(tk.fileName());
    QString runko;
    {
        auto db = Tietokanta::Avaa(tietokanta, true);
        db->KopioiTiedostoon(tkKopio);
        if (db->OnkoTaulu(QStringLiteral("OmatTiedot")))
            runko = db->Arvo(QStringLiteral("SELECT Tilirunko FROM OmatTiedot")).toString().trimmed();
    }
    // The frame goes with the period only from where a period may name one
    // (TilirungonEste: the company's own folder, or a shared model frame at
    // the top of the data root); a stored path that leads anywhere else is
    // followed no further than the company's own frame of that name.
    QString runkoPolku;
    if (!runko.isEmpty()) {
        for (const QString& ehdokas : {runko, tk.absolutePath() + QLatin1Char('/') + ArkistonPolunNimi(runko)})
            if (QFileInfo(ehdokas).isFile() && TilirungonEste(ehdokas, tietokanta).isEmpty()) {
                runkoPolku = ehdokas;
                break;
            }
    }
    // The company whose books these are: its folder, or for a copy outside
    // the companies the folder of its frame.
    QString yritys = QFileInfo(PolunYritysKansio(tietokanta)).fileName();
    if (yritys.isEmpty()) yritys = ArkistonPolunKansio(runko);
    QStringList asetukset;
    for (const QFileInfo& f : QDir(tk.absolutePath()).entryInfoList({QStringLiteral("*.oma")}, QDir::Files | QDir::NoSymLinks, QDir::Name))
        if (f.suffix() == QLatin1String("oma") || f.suffix().toLower() == QLatin1String("oma"))
            asetukset << f.absoluteFilePath();

    OmaValiaikainen valiaikainen(kohteenKansio, QStringLiteral("~") + ArkistonNimi(tietokanta) + QLatin1Char('-'),
                                 QStringLiteral(".tmp"));
    ArkistonTiedot tiedot;
    {
        Kirjoittaja k(valiaikainen.Polku(), taso);
        QByteArray tarkistus = yrityksenRivi(yritys);
        QSet<QString> nimet;
        // Counted in whole megabytes of what is packed, the whole rounded up.
        qint64 pakattu = 0, megat = 1;
        if (edistys) {
            qint64 yhteensa = QFileInfo(tkKopio).size() + (runkoPolku.isEmpty() ? 0 : QFileInfo(runkoPolku).size());
            for (const QString& a : asetukset) yhteensa += QFileInfo(a).size();
            megat = std::max<qint64>(1, (yhteensa + (1 << 20) - 1) >> 20);
            if (!edistys(0, megat)) throw Virhe(virhe::Keskeytetty, QStringLiteral("Varmuuskopiointi keskeytettiin."));
        }
        const auto osa = [&](qint64 n) {
            pakattu += n;
            return edistys(std::min(pakattu >> 20, megat - 1), megat);
        };
        auto lisaa = [&](const QString& nimi, const QString& polku) {
            if (nimet.contains(nimi)) return;
            nimet.insert(nimi);
            tarkistus += k.Lisaa(nimi, polku, QDateTime::currentDateTime(), edistys ? std::function<bool(qint64)>(osa) : nullptr) +
                         "  " + nimi.toUtf8() + '\n';
            ++tiedot.tiedostoja;
        };
        lisaa(tk.fileName(), tkKopio);
        if (!runkoPolku.isEmpty() && !nimet.contains(QFileInfo(runkoPolku).fileName())) {
            // Read through the file layer, which the door judges.
            const QString nimi = QFileInfo(runkoPolku).fileName();
            const QByteArray tavut = LueTavut(runkoPolku);
            nimet.insert(nimi);
            tarkistus += k.LisaaTavut(nimi, tavut) + "  " + nimi.toUtf8() + '\n';
            ++tiedot.tiedostoja;
            if (edistys && !osa(tavut.size())) throw Virhe(virhe::Keskeytetty, QStringLiteral("Varmuuskopiointi keskeytettiin."));
            tiedot.runkoMukana = true;
        }
        for (const QString& a : asetukset) {
            const QString nimi = QFileInfo(a).fileName();
            if (OnkoTietokantatiedosto(a)) {
                const QString kopio = tyo.filePath(QStringLiteral("oma-") + nimi);
                KopioiYksiTiedosto(a, kopio);
                lisaa(nimi, kopio);
            } else {
                lisaa(nimi, a);
            }
        }
        k.LisaaTavut(kArkistonTarkistus, tarkistus);
        k.Sulje();
    }
    TeeYksityiseksi(valiaikainen.Polku());
    try {
        valiaikainen.Korvaa(kohde, OmaValiaikainen::Synkronointi::VainTiedosto);
    } catch (const Virhe&) {
        throw Virhe(virhe::LupaEvatty, QStringLiteral("Arkistoa ei voitu tallentaa nimelle ") + nimetty);
    }
    tiedot.polku = nimetty;
    tiedot.koko = QFileInfo(kohde).size();
    return tiedot;
}

}  // namespace

namespace {

// The engine's quick check of the unpacked period `polku` (open as `db`) on a
// worker thread, while another thread writes the file to disk: the restore
// flushes it before it replaces anything, and flushing it now, beside the
// check, costs no time of its own. This thread meanwhile tells the user and
// passes a stop on to the check. Returns the check's result; throws Virhe
// (virhe::Keskeytetty on a stop).
QString tarkistaTaustalla(Tietokanta& db, const QString& polku, const ArkistonEdistys& edistys)
{
    const ArkistonVaihe vaihe{QStringLiteral("Tarkistan tilikautta"), QString(), true};
    if (!Edisty(edistys, vaihe, 0, -1)) throw Virhe(virhe::Keskeytetty, QStringLiteral("Varmuuskopion tarkistus keskeytettiin."));
    QString tulos;
    Saie tarkistus([&] { tulos = db.Eheystarkistus(true); });
    Saie levylle([tiedosto = QFile::encodeName(polku)] {
        const int fd = ::open(tiedosto.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        ::fdatasync(fd);
        ::close(fd);
    });
    // Asked at least once with the check started: a stop then is heard
    // even when the check was quicker. The end is taken as it comes.
    bool pysaytetty = false;
    for (;;) {
        if (!pysaytetty && !Edisty(edistys, vaihe, 0, -1)) {
            pysaytetty = true;
            db.Keskeyta();
        }
        if (tarkistus.OdotaHetki(20)) break;
    }
    std::exception_ptr virhe;
    try {
        tarkistus.Liity();
    } catch (...) {
        virhe = std::current_exception();
    }
    levylle.Liity();
    if (pysaytetty) throw Virhe(virhe::Keskeytetty, QStringLiteral("Varmuuskopion tarkistus keskeytettiin."));
    if (virhe) std::rethrow_exception(virhe);
    Edisty(edistys, vaihe, 0, 0);
    return tulos;
}

PurettuArkisto puraJaTarkista(const QString& arkisto, const QString& tyokansio, qint64 vapaaTila, const ArkistonRajat& rajat,
                              const ArkistonEdistys& edistys);
}  // namespace

PurettuArkisto PuraJaTarkista(const QString& arkisto, const QString& tyokansio, qint64 vapaaTila,
                              const ArkistonRajat& rajat, const ArkistonEdistys& edistys)
{
    try {
        return puraJaTarkista(arkisto, tyokansio, vapaaTila, rajat, edistys);
    } catch (const Virhe& v) {
        // A disk without room (for the work folder, a name or the bytes) is
        // told with the archive the user restores, not a work file.
        // The archive is only read: what had no room is its unpacking.
        if (v.numero == virhe::LevyTaynna && !v.viesti.startsWith(TaysiLevyPurettaessa(arkisto).viesti))
            throw TaysiLevyPurettaessa(arkisto);
        throw;
    }
}

namespace {

PurettuArkisto puraJaTarkista(const QString& arkisto, const QString& tyokansio, qint64 vapaaTila, const ArkistonRajat& rajat,
                              const ArkistonEdistys& edistys)
{
    // An archive in another company's folder holds that company's books.
    TarkistaYrityksenTiedosto(arkisto);
    PurettuArkisto p;
    SiivoaOrvotValiaikaiset(IlmanLoppuviivoja(tyokansio));
    p.kansio = std::make_unique<OmaTyokansio>(IlmanLoppuviivoja(tyokansio), PurkukansionEtuliite());
    const QString alku = QStringLiteral("Varmuuskopio ") + arkisto + QStringLiteral(" ei kelpaa: ");

    // The sizes come from the archive's central directory, so they are known
    // before a byte is unpacked.
    const auto avaa = [&]() {
        auto z = std::make_unique<ZipPaketti>(arkisto, ZipPaketti::Tapa::Hakemisto);
        if (!z->Avattu()) throw arkistovirhe(alku + z->Virheteksti());
        return z;
    };
    // All entries together may unpack to this much: the floor, or the
    // allowed ratio to the archive's own size when that is more.
    const qint64 arkistonKoko = QFileInfo(arkisto).size();
    const qint64 sallittuYhteensa =
        std::max(rajat.alaraja, arkistonKoko > std::numeric_limits<qint64>::max() / std::max<qint64>(rajat.suhde, 1)
                                    ? std::numeric_limits<qint64>::max()
                                    : arkistonKoko * std::max<qint64>(rajat.suhde, 1));
    const auto liianPaljon = [&](const QString& nimi) {
        return arkistovirhe(alku + QStringLiteral("tiedosto ") + nimi +
                            QStringLiteral(" purkautuisi moninkertaiseksi arkiston kokoon nähden (arkisto %1 tavua, "
                                           "sallittu enintään %2 tavua purettuna).")
                                .arg(arkistonKoko)
                                .arg(sallittuYhteensa));
    };
    const auto suurempiKuinIlmoitettu = [&](const QString& nimi, qint64 ilmoitettu) {
        return arkistovirhe(alku + QStringLiteral("tiedosto ") + nimi +
                            QStringLiteral(" on suurempi kuin arkistossa ilmoitettu (%1 tavua).").arg(ilmoitettu));
    };
    const auto ilmoitettuKoko = [&](const ZipPaketti& z, const QString& nimi) {
        if (!z.KokoIlmoitettu() || z.IlmoitettuKoko() < 0)
            throw arkistovirhe(alku + QStringLiteral("tiedoston ") + nimi + QStringLiteral(" kokoa ei ole ilmoitettu."));
        const qint64 koko = z.IlmoitettuKoko();
        const Laji laji = lajiNimesta(nimi);
        const qint64 raja = laji == Laji::Tarkistus ? (1 << 20)
                            : laji == Laji::Tietokanta ? rajat.tietokanta
                                                        : kArkistonSivutiedostonRaja;
        if (koko > raja)
            throw arkistovirhe(alku + QStringLiteral("tiedosto ") + nimi + QStringLiteral(" on liian suuri (%1 tavua).").arg(koko));
        if (koko > sallittuYhteensa) throw liianPaljon(nimi);
        return koko;
    };
    qint64 tiedostoja = 0, yhteensa = 0;
    const ArkistonVaihe purku{QStringLiteral("Puran varmuuskopiota"), QStringLiteral("Mt"), true};
    const auto keskeytetty = [] { return Virhe(virhe::Keskeytetty, QStringLiteral("Varmuuskopion purku keskeytettiin.")); };
    {
        // First pass: the stated sizes against the limits and the free space.
        const auto z = avaa();
        while (z->Seuraava()) {
            ++tiedostoja;
            const QString nimi = z->Nimi();
            const qint64 koko = ilmoitettuKoko(*z, nimi);
            if (koko > std::numeric_limits<qint64>::max() - yhteensa)
                throw arkistovirhe(alku + QStringLiteral("ilmoitetut koot ovat mahdottomat."));
            yhteensa += koko;
            if (yhteensa > sallittuYhteensa) throw liianPaljon(nimi);
            if (lajiNimesta(nimi) == Laji::Tarkistus) {
                QByteArray sisalto;
                const ZipPaketti::Purku tulos = z->Pura({}, [&](const char* osa, qint64 n) {
                    sisalto.append(osa, qsizetype(n));
                    return sisalto.size() <= koko;
                });
                if (tulos == ZipPaketti::Purku::IlmoitettuaSuurempi) throw suurempiKuinIlmoitettu(nimi, koko);
                tarkistaKopionYritys(yritysManifestista(sisalto));
            } else {
                z->Ohita();
            }
        }
        if (!z->Lopussa())
            throw arkistovirhe(alku + z->Virheteksti());
        const qint64 vapaa = vapaaTila >= 0 ? vapaaTila : QStorageInfo(p.kansio->path()).bytesAvailable();
        if (vapaa >= 0 && yhteensa > vapaa)
            throw Virhe(virhe::LevyTaynna, TaysiLevyPurettaessa(arkisto).viesti +
                                               QStringLiteral(" Sen purkamiseen tarvitaan %1 Mt, mutta levyllä on vapaana %2 Mt.")
                                                   .arg((yhteensa + (1 << 20) - 1) >> 20)
                                                   .arg(vapaa >> 20));
    }

    const auto z = avaa();
    // Counted in whole megabytes, the whole rounded up.
    const qint64 megat = (yhteensa + (1 << 20) - 1) >> 20;
    qint64 purettu = 0;
    if (!Edisty(edistys, purku, 0, megat)) throw keskeytetty();
    QHash<QString, QByteArray> tiivisteet;
    QByteArray tarkistus;
    bool tarkistusLuettu = false;
    while (z->Seuraava()) {
        const QString nimi = z->Nimi();
        const qint64 ilmoitettu = ilmoitettuKoko(*z, nimi);
        if (tarkistusLuettu)
            throw arkistovirhe(alku + QStringLiteral("tarkistustiedoston jälkeen on tiedosto ") + nimi + QLatin1Char('.'));
        if (QFile::encodeName(nimi).size() > kArkistonNimenRaja)
            throw arkistovirhe(alku + QStringLiteral("tiedoston nimi on liian pitkä (%1 merkkiä): ").arg(nimi.size()) +
                               nimi.left(40) + QStringLiteral("…"));
        if (!tavallinenNimi(nimi))
            throw arkistovirhe(alku + QStringLiteral("tiedoston nimi '") + nimi + QStringLiteral("' ei ole sallittu."));
        if (!z->TavallinenTiedosto())
            throw arkistovirhe(alku + nimi + QStringLiteral(" ei ole tavallinen tiedosto."));
        const Laji laji = lajiNimesta(nimi);
        if (laji == Laji::Muu)
            throw arkistovirhe(alku + QStringLiteral("tuntematon tiedosto ") + nimi + QLatin1Char('.'));
        if (tiivisteet.contains(nimi) || (laji == Laji::Tietokanta && !p.tietokannanNimi.isEmpty()))
            throw arkistovirhe(alku + QStringLiteral("tiedosto ") + nimi + QStringLiteral(" on siinä kahdesti."));
        Sha256 h;
        QByteArray sisalto;
        QFile ulos;
        const QString polku = p.kansio->filePath(laji == Laji::Tietokanta ? QStringLiteral("tilikausi.tmp")
                                                                          : QStringLiteral("t%1.tmp").arg(tiivisteet.size()));
        if (laji != Laji::Tarkistus) {
            // A new file at the judged place: an existing one, or a link
            // put there, is not opened.
            ulos.setFileName(TarkistettuKirjoituskohde(polku));
            if (!ulos.open(QIODevice::WriteOnly | QIODevice::NewOnly)) heitaPurkuvirhe(ulos, arkisto);
        }
        // Each entry is held to the size it states (itself within its kind's
        // limit), and all of them to the allowed total.
        // The period is unpacked ahead on a helper thread while this one
        // digests and writes what came before.
        const ZipPaketti::Purku tulos = z->Pura({std::numeric_limits<qint64>::max(), sallittuYhteensa},
                                                [&](const char* osa, qint64 n) {
            if (laji == Laji::Tarkistus) {
                sisalto.append(osa, qsizetype(n));
                if (sisalto.size() > (1 << 20))
                    throw arkistovirhe(alku + QStringLiteral("tarkistustiedosto on liian suuri."));
                return true;
            }
            h.Lisaa(QByteArrayView(osa, n));
            EnnenKirjoitusta(arkisto, n);
            if (ulos.write(osa, n) != n) heitaPurkuvirhe(ulos, arkisto);
            purettu += n;
            return Edisty(edistys, purku, std::min(purettu >> 20, megat - 1), megat);
        }, laji == Laji::Tietokanta);
        switch (tulos) {
        case ZipPaketti::Purku::YhteensaLiianSuuri:
        case ZipPaketti::Purku::OsaLiianSuuri: throw liianPaljon(nimi);
        case ZipPaketti::Purku::IlmoitettuaSuurempi: throw suurempiKuinIlmoitettu(nimi, ilmoitettu);
        // A CRC-32 that does not match, or packed bytes that do not unpack.
        case ZipPaketti::Purku::Virhe:
            throw arkistovirhe(alku + QStringLiteral("tiedosto ") + nimi + QStringLiteral(" on vioittunut (") + z->Virheteksti() +
                               QStringLiteral(")."));
        case ZipPaketti::Purku::Keskeytetty: throw keskeytetty();
        case ZipPaketti::Purku::Valmis: break;
        }
        if (z->Purettu() != ilmoitettu)
            throw arkistovirhe(alku + QStringLiteral("tiedoston ") + nimi + QStringLiteral(" koko ei täsmää arkistossa ilmoitettuun."));
        if (laji == Laji::Tarkistus) {
            tarkistus = sisalto;
            tarkistusLuettu = true;
            continue;
        }
        // A write the disk refused shows at the latest when the buffer goes.
        if (!ulos.flush()) heitaPurkuvirhe(ulos, arkisto);
        ulos.close();
        const QByteArray tiiviste = h.Tulos().toHex();
        tiivisteet.insert(nimi, tiiviste);
        switch (laji) {
        case Laji::Tietokanta:
            p.tietokannanNimi = nimi;
            p.tietokanta = polku;
            p.tehty = QDateTime::fromSecsSinceEpoch(z->Muokattu());
            p.tiivisteet.insert(polku, tiiviste);
            break;
        case Laji::Runko: {
            const QString oikea = p.kansio->filePath(QStringLiteral("runko-") + nimi);
            SiirraTiedostoksi(polku, oikea);
            p.rungot << oikea;
            p.tiivisteet.insert(oikea, tiiviste);
            break;
        }
        default: {
            const QString oikea = p.kansio->filePath(QStringLiteral("oma-") + nimi);
            SiirraTiedostoksi(polku, oikea);
            p.asetukset << oikea;
            p.tiivisteet.insert(oikea, tiiviste);
        }
        }
    }
    if (!z->Lopussa())
        throw arkistovirhe(alku + z->Virheteksti());
    Edisty(edistys, purku, megat, megat);
    if (!tarkistusLuettu)
        throw arkistovirhe(alku + QStringLiteral("tarkistustiedosto ") + kArkistonTarkistus + QStringLiteral(" puuttuu."));
    if (p.tietokannanNimi.isEmpty())
        throw arkistovirhe(alku + QStringLiteral("siinä ei ole tilikautta."));

    // The manifest names every other entry exactly once, with equal hashes.
    QSet<QString> nimetty;
    for (const QByteArray& rivi : tarkistus.split('\n')) {
        if (rivi.trimmed().isEmpty() || rivi.startsWith('#')) continue;
        const int vali = rivi.indexOf("  ");
        if (vali != 64)
            throw arkistovirhe(alku + QStringLiteral("tarkistustiedoston rivi ei kelpaa."));
        const QString nimi = QString::fromUtf8(rivi.mid(vali + 2));
        if (!tiivisteet.contains(nimi))
            throw arkistovirhe(alku + QStringLiteral("tiedosto ") + nimi + QStringLiteral(" puuttuu."));
        if (tiivisteet.value(nimi) != rivi.left(64).toLower())
            throw arkistovirhe(alku + QStringLiteral("tiedosto ") + nimi + QStringLiteral(" on muuttunut (tarkistussumma ei täsmää)."));
        nimetty.insert(nimi);
    }
    for (auto it = tiivisteet.cbegin(); it != tiivisteet.cend(); ++it)
        if (!nimetty.contains(it.key()))
            throw arkistovirhe(alku + QStringLiteral("tiedosto ") + it.key() + QStringLiteral(" puuttuu tarkistustiedostosta."));

    QString tulos = QStringLiteral("ei tietokanta");
    if (OnkoTietokantatiedosto(p.tietokanta)) {
        try {
            auto db = Tietokanta::Avaa(p.tietokanta, true);
            tulos = tarkistaTaustalla(*db, p.tietokanta, edistys);
        } catch (const Virhe& v) {
            if (v.numero == virhe::Keskeytetty) throw;
            tulos = v.viesti;
        }
    }
    if (tulos != QLatin1String("ok"))
        throw arkistovirhe(alku + QStringLiteral("tilikauden tietokanta on viallinen (") + tulos + QStringLiteral(")."));
    tarkistaKopionYritys(QFileInfo(KopionYritysKansio(p.tietokanta)).fileName());
    return p;
}

}  // namespace

QString ArkistonKansionNimenVirhe(const QString& nimi)
{
    if (nimi.size() > 8)
        return QStringLiteral("Kansion nimessä saa olla enintään 8 merkkiä");
    return KansionNimenVirhe(nimi);
}
