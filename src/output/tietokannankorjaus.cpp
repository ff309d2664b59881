/*
 * Rebuilds a database by copying its readable tables into a new file and, when wanted, putting
 * that content back into the original. A copy counts only when every chosen table came over in
 * full and the integrity check passes; otherwise it is deleted and the losses are listed. The
 * rebuild first saves the original's bytes under a free name and only then replaces its content.
 * The outcome travels in one Korjaustulos, from which the message to the user is made.
 */
#include "output/tietokannankorjaus.h"

#include "common/kielto.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "company/yritysovi.h"
#include "output/taulut.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tiedostotoimet.h"

#include <QFile>

namespace {

const QString kModuuli = QStringLiteral("DedeZivYht2");
const QString kAlias = QStringLiteral("pelastettava");

// Tables starting with "MSys" are left out always, those starting with "zz" unless asked for. The
// comparison heeds letter case.
bool Kopioidaanko(const QString& taulu, bool zzMukaan)
{
    if (taulu.startsWith(QLatin1String("MSys"))) return false;
    if (!zzMukaan && taulu.startsWith(QLatin1String("zz"))) return false;
    return true;
}

// Rows of a table that read before the first failure.
qint64 LuettaviaRiveja(Tietokanta& db, const QString& taulu)
{
    qint64 n = 0;
    try {
        Lukija l(db, QStringLiteral("SELECT * FROM %1 ORDER BY _rowid_").arg(Lainaa(taulu)));
        while (l.Seuraava()) ++n;
    } catch (...) {
    }
    return n;
}

// A table that fails does not end the run: the loop goes on so that the result names every loss at
// once. Even one loss makes the whole copy a failure.
Korjaustulos Pelasta(const QString& lahde, const QString& kohde, bool zzMukaan, long askel, const QString& rutiini)
{
    Korjaustulos r;
    Tiimalasi tiimalasi;
    try {
        TarkistaYrityksenTiedosto(lahde);
        // A leftover work file is removed first, as the copy must start from an empty database.
        if (QFile::exists(kohde) && !QFile::remove(kohde))
            throw Virhe(virhe::TiedostoKaytossa, QStringLiteral("Työtiedostoa ei voi poistaa: ") + kohde);
        auto src = Tietokanta::Avaa(lahde, true);
        struct Taulu {
            QString nimi;
            std::vector<Kentta> kentat;
            bool jarjestetty;
        };
        std::vector<Taulu> taulut;
        for (const QString& t : src->Taulut())
            if (Kopioidaanko(t, zzMukaan)) taulut.push_back({t, src->Kentat(t), src->OnkoRivijarjestys(t)});
        {
            auto dst = Tietokanta::Luo(kohde);
            for (const Taulu& t : taulut) dst->LuoTaulu(t.nimi, t.kentat, t.jarjestetty);
            DoEvents();
            dst->Liita(kAlias, lahde);
            {
                Tapahtuma tx(*dst);
                for (const Taulu& t : taulut) {
                    // -1 means that even counting failed; the loss is then reported without a
                    // total, and a successful insert is accepted without comparison.
                    qint64 odotettu = -1;
                    try {
                        odotettu = src->Arvo(QStringLiteral("SELECT count(*) FROM %1").arg(Lainaa(t.nimi))).toLongLong();
                    } catch (...) {
                    }
                    qint64 kirjoitettu = 0;
                    try {
                        // The target tables were just created and are empty, so the source's order
                        // keys can be kept.
                        kirjoitettu = LisaaTaulunRivit(*dst, kAlias, t.nimi, t.kentat, t.jarjestetty, t.nimi, true);
                    } catch (const Virhe& v) {
                        // The table is read again, row by row, only to tell how far it can be
                        // read, for example 120 / 300.
                        const qint64 luettu = LuettaviaRiveja(*src, t.nimi);
                        r.menetykset << (odotettu >= 0
                                             ? QStringLiteral("%1: luettiin %2 / %3 riviä (%4)")
                                                   .arg(t.nimi)
                                                   .arg(luettu)
                                                   .arg(odotettu)
                                                   .arg(v.viesti)
                                             : QStringLiteral("%1: luettiin %2 riviä, loppua ei voitu lukea (%3)")
                                                   .arg(t.nimi)
                                                   .arg(luettu)
                                                   .arg(v.viesti));
                        continue;
                    }
                    // An insert that ends without an error but short of the count is a loss too:
                    // 298 written of 300 fails the copy.
                    if (odotettu >= 0 && kirjoitettu != odotettu) {
                        r.menetykset << QStringLiteral("%1: luettiin %2 / %3 riviä").arg(t.nimi).arg(kirjoitettu).arg(odotettu);
                        continue;
                    }
                    ++r.tauluja;
                    r.riveja += kirjoitettu;
                }
                tx.Vahvista();
            }
            dst->Irrota(kAlias);
            if (r.menetykset.isEmpty()) {
                const QString eheys = dst->Eheystarkistus();
                // SQLite's integrity check answers "ok" when it finds nothing; any other text
                // becomes the error.
                if (eheys != QLatin1String("ok")) r.virhe = QStringLiteral("Kopion eheystarkistus: ") + eheys;
            }
        }
        r.onnistui = r.menetykset.isEmpty() && r.virhe.isEmpty();
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), askel, kModuuli, rutiini);
        r.onnistui = false;
        r.virhe = VirheKiinniOtetusta(std::current_exception()).viesti;
    }
    // Both connections were closed when their blocks ended, so the file can be deleted also where
    // an open file could not.
    if (!r.onnistui) QFile::remove(kohde);
    return r;
}

// For "a.db" tries "a.db.vanha", then "a.db.vanha2", "a.db.vanha3" and so on, so earlier saved
// originals are not overwritten.
QString VapaaVanhaNimi(const QString& polku)
{
    const QString pohja = polku + QStringLiteral(".vanha");
    if (!QFile::exists(pohja)) return pohja;
    for (int i = 2;; ++i)
        if (!QFile::exists(pohja + QString::number(i))) return pohja + QString::number(i);
}

}  // namespace

// Success is tested first, then losses, then the general error; `virhe` is shown only when no
// table is listed as lost.
QString Korjaustulos::Viesti(const QString& polku) const
{
    if (onnistui)
        return QStringLiteral("Tietokanta %1 on rakennettu uudelleen: %2 taulua, %3 riviä.\n"
                              "Alkuperäinen tiedosto on tallessa nimellä %4.")
            .arg(polku)
            .arg(tauluja)
            .arg(riveja)
            .arg(vanhaPolku);
    if (!menetykset.isEmpty())
        return QStringLiteral("Tietokantaa %1 ei rakennettu uudelleen, koska kaikkia rivejä ei voitu lukea:\n%2\n"
                              "Alkuperäinen tiedosto on ennallaan.")
            .arg(polku, menetykset.join(QLatin1Char('\n')));
    return QStringLiteral("Tietokannan %1 uudelleenrakentaminen epäonnistui: %2\nAlkuperäinen tiedosto on ennallaan.")
        .arg(polku, virhe);
}

Korjaustulos se_PelastaTietokanta(const QString& lahde, const QString& kohde)
{
    return Pelasta(lahde, kohde, false, 2049, QStringLiteral("se_PelastaTietokanta"));
}

Korjaustulos se_PelastaTietokanta2(const QString& lahde, const QString& kohde)
{
    return Pelasta(lahde, kohde, true, 9049, QStringLiteral("se_PelastaTietokanta2"));
}

// Goes through se_PelastaTietokanta, so tables starting with "zz" are not in the copy and remain
// only in the saved original. Until KorvaaSisallolla the original is only read.
Korjaustulos se_RakennaTietokantaUudelleen(const QString& polku)
{
    const QString tyo = fe_PaljasHakemistoKenolla(polku) + QStringLiteral("~pelapu.tmp");
    Korjaustulos r = se_PelastaTietokanta(polku, tyo);
    if (!r.onnistui) return r;
    try {
        auto alkuperainen = Tietokanta::Avaa(polku);
        // The original's bytes are copied while a read keeps writers out.
        const QString vanha = VapaaVanhaNimi(polku);
        // A plain SQLite BEGIN takes no lock yet; the count that follows is there for the read
        // lock, and its answer is not used.
        alkuperainen->Aloita();
        (void)alkuperainen->Arvo(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
        try {
            KopioiTiedostoksi(polku, vanha, Olemassaoleva::Virhe);
        } catch (const Virhe& v) {
            // The read is ended before the error goes on, now with the name of the file that could
            // not be made.
            alkuperainen->Peru();
            throw Virhe(v.numero, QStringLiteral("Alkuperäisestä ei saatu kopiota: ") + vanha + QStringLiteral(" (") + v.viesti + QLatin1Char(')'));
        }
        alkuperainen->Peru();
        {
            // The block closes the work file before it is removed below.
            auto uusi = Tietokanta::Avaa(tyo, true);
            alkuperainen->KorvaaSisallolla(*uusi);
        }
        // Set only after the content has been replaced, so a path here means that the rebuild went
        // through.
        r.vanhaPolku = vanha;
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), 2049, kModuuli, QStringLiteral("se_RakennaTietokantaUudelleen"));
        r.onnistui = false;
        r.virhe = VirheKiinniOtetusta(std::current_exception()).viesti;
    }
    QFile::remove(tyo);
    return r;
}

void RekisteroiTietokannanKorjaus()
{
    AsetaToiminto(QStringLiteral("se_RakennaTietokantaUudelleen"), [](const QString& polku) {
        if (polku.isEmpty()) return;
        Korjaustulos r;
        {
            // The hourglass ends with this block, before the message box waits for the user.
            Tiimalasi t;
            r = se_RakennaTietokantaUudelleen(polku);
        }
        MsgBox(r.Viesti(polku), r.onnistui ? vbInformation : vbExclamation,
               QStringLiteral("Uudelleenrakenna tietokanta"));
    });
}
