/*
 * Turns recordsets into text: TAB lines for a viewer, quoted CSV, a fixed-width table with sums,
 * and an upper-case address sheet. TabRivit and CsvRivit make the lines, and the public routines
 * around them choose the file, guard against failures and report them. A routine that creates its
 * own writer must end with Valmis(), while most pieces given the caller's writer leave that call
 * to the caller. Except for the address sheet, which reads a sorted copy, the writers walk the
 * caller's recordset itself and leave it at its end, so a caller that needs its position must
 * restore it.
 */
#include "output/rstiedostot.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostovalinnat.h"
#include "common/ulkoisetohjelmat.h"
#include "company/yritysovi.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/valinnantarkistus.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

namespace {

// The rule line in se_RsLevylleTasa counts 16 characters per column, which is this width plus the
// separating blank; change the two together.
constexpr int kTasaLeveys = 15;
constexpr int kLakanaLeveys = 25;

// A recordset with no rows stands at both ends at once. The test doesn't move the cursor, so it
// can come before MoveFirst().
bool Tyhja(const Tietue& rs)
{
    return rs.Eof() && rs.Bof();
}

// Opens a written file: the text viewer, or the program named with the
// path. A program that cannot be started here (a Windows program's name
// such as "EXCEL") hands the file to the desktop's program for it.
void Avaa(const QString& katselin, const QString& polku)
{
    if (katselin.isEmpty() || katselin.compare(QStringLiteral("NOTEPAD"), Qt::CaseInsensitive) == 0) {
        se_NaytaTiedostoMuistiossa(polku);
        return;
    }
    if (!KaynnistaOhjelma(katselin.toLower(), {polku}))
        fe_AvaaOletusohjelmalla(polku);
}

// A title that is absent writes no line, whereas one that is present but empty writes an empty
// line. The separating empty line comes after the last title given, yet depends on `otsikko1`
// alone: with only `otsikko2` there is none.
void TabRivit(Tietue& rs, Tekstikirjoittaja& f, const std::optional<QString>& otsikko1,
              const std::optional<QString>& otsikko2, const std::optional<QString>& otsikko3,
              const std::optional<QStringList>& sarakeotsikot)
{
    for (const auto* o : {&otsikko1, &otsikko2, &otsikko3})
        if (*o)
            f.Rivi(LeikeArvo(**o));
    if (otsikko1)
        f.Rivi(QString());
    const QString tab = QStringLiteral("\t");
    if (sarakeotsikot) {
        QString rivi;
        for (const QString& o : *sarakeotsikot)
            rivi += LeikeArvo(o) + tab;
        f.Rivi(rivi);
    }
    // Titles are already written by now, so an empty recordset still gives a file with its
    // headings.
    if (Tyhja(rs))
        return;
    const int n = rs.KenttienMaara();
    QString rivi;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        rivi.clear();
        for (int i = 0; i < n; ++i) {
            rivi += LeikeArvo(rs.Arvo(i));
            rivi += tab;
        }
        f.Rivi(rivi);
    }
}

// The value a"b becomes "a""b"; with the closing semicolon included, so every line ends in a
// semicolon.
QString CsvKentta(const QVariant& arvo)
{
    QString t = ArvoTekstiksi(arvo);
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QStringLiteral("\";");
}

// The CSV lines of the fields (all when `kentat` is empty).
void CsvRivit(Tietue& rs, Tekstikirjoittaja& f, bool lainatutNimet, const QList<int>& kentat = {})
{
    // Title line and records both run through this one list, which keeps names and values in the
    // same columns and in the order the caller gave.
    QList<int> k = kentat;
    if (k.isEmpty())
        for (int i = 0; i < rs.KenttienMaara(); ++i)
            k << i;
    QString rivi;
    for (int i : k)
        rivi += lainatutNimet ? QLatin1Char('"') + rs.KentanNimi(i) + QStringLiteral("\";")
                              : rs.KentanNimi(i) + QLatin1Char(';');
    f.Rivi(rivi);
    if (Tyhja(rs))
        return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        rivi.clear();
        for (int i : k)
            rivi += CsvKentta(rs.Arvo(i));
        f.Rivi(rivi);
    }
}

}  // namespace

void se_RsRuudulleMuistioonTab(Tietue& rs, const QString& polku, const std::optional<QString>& otsikko1,
                               const std::optional<QString>& otsikko2, const std::optional<QString>& otsikko3,
                               const std::optional<QStringList>& sarakeotsikot, const QString& katselin)
{
    // Set only after Valmis() has returned, so a viewer is never started on a file that failed.
    // Opening waits until the guarded block is over, when the hourglass and the writer are already
    // gone.
    bool kirjoitettu = false;
    Suojaa(8103, QStringLiteral("DedeZivYht2"), QStringLiteral("se_RsRuudulleMuistioonTab"), [&] {
        try {
            Tiimalasi tiimalasi;
            Tekstikirjoittaja f(polku);
            TabRivit(rs, f, otsikko1, otsikko2, otsikko3, sarakeotsikot);
            f.Valmis();
            kirjoitettu = true;
        } catch (...) {
            // The pointer is restored first, then the exception goes on to Suojaa, which is given
            // the step and routine name.
            PalautaOsoitin();
            throw;
        }
    });
    if (kirjoitettu)
        Avaa(katselin, polku);
}

void se_RsRuudulleMuistioonTabPatka(Tietue& rs, const QString& polku, Tekstikirjoittaja& tiedosto,
                                    const std::optional<QString>& otsikko1, const std::optional<QString>& otsikko2,
                                    const std::optional<QString>& otsikko3,
                                    const std::optional<QStringList>& sarakeotsikot, const QString& katselin)
{
    bool kirjoitettu = false;
    Suojaa(8103, QStringLiteral("DedeZivYht2"), QStringLiteral("se_RsRuudulleMuistioonTabPatka"), [&] {
        try {
            TabRivit(rs, tiedosto, otsikko1, otsikko2, otsikko3, sarakeotsikot);
            // This piece finishes the caller's writer itself, so nothing more belongs in it
            // afterwards. `polku` has to be the path of that same file, because the viewer and the
            // clipboard get only the path.
            tiedosto.Valmis();
            kirjoitettu = true;
        } catch (...) {
            PalautaOsoitin();
            throw;
        }
    });
    if (!kirjoitettu)
        return;
    if (katselin.compare(QStringLiteral("leikep"), Qt::CaseInsensitive) == 0)
        se_tiedostoleikepoydalle(polku);
    else
        Avaa(katselin, polku);
}

void RsCsvTiedostoon(Tietue& rs, const QString& polku)
{
    // No check for emptiness here: a recordset without rows gives a file holding just the title
    // line.
    Tekstikirjoittaja f(polku);
    CsvRivit(rs, f, true);
    f.Valmis();
}

void se_RsLevylleCsv(Tietue& rs)
{
    Suojaa(2050, QStringLiteral("euro"), QStringLiteral("se_RsLevylleCsv"), [&] {
        // Asked before the dialog, so the user isn't made to name a file that would have no
        // records.
        if (Tyhja(rs)) {
            MsgBox(KielelleRuu(QStringLiteral("Ei tallennettavia rivejä.")), vbInformation);
            return;
        }
        const QString polku =
            fe_TallennaNimella(gTyoKansio, KielelleRuu(QStringLiteral("Tallennetaan csv siirtotiedostoksi")),
                               KielelleRuu(QStringLiteral("CSV tiedostot")), QStringLiteral("csv"));
        if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku))
            return;
        // Created only after the dialog has closed, so the hourglass covers just the writing.
        Tiimalasi tiimalasi;
        RsCsvTiedostoon(rs, polku);
    });
}

void se_RsLevylleCsvPatka(Tietue& rs, Tekstikirjoittaja& tiedosto)
{
    Suojaa(9307, QStringLiteral("euro"), QStringLiteral("se_RsLevylleCsvPatka"), [&] {
        // CsvRivit would write the title line even without rows, hence the test before the call.
        if (!Tyhja(rs))
            CsvRivit(rs, tiedosto, false);
    });
}

void se_RsLevylleCsvPatkaSuppea(Tietue& rs, Tekstikirjoittaja& tiedosto)
{
    Suojaa(9307, QStringLiteral("euro"), QStringLiteral("se_RsLevylleCsvPatkaSuppea"), [&] {
        // Positions are fixed, so the recordset needs at least 25 fields in the expected order.
        if (!Tyhja(rs))
            CsvRivit(rs, tiedosto, false, {2, gRaporttiKieli == 0 ? 5 : 6, 24});
    });
}

void se_RsLevylleTasa(Tietue& rs, Tekstikirjoittaja& tiedosto, int ekaLeveys, bool vasenOtsikko)
{
    Suojaa(2914, QStringLiteral("euro"), QStringLiteral("se_RsLevylleTasa"), [&] {
        Tiimalasi tiimalasi;
        const int n = rs.KenttienMaara();
        QList<int> leveys(n, kTasaLeveys);
        if (ekaLeveys > 0 && n > 0)
            leveys[0] = ekaLeveys;
        QList<double> summat(n, 0.0);
        // Only Double columns are summed. Other non-text types, whole numbers included, are
        // aligned as figures but stay blank in the totals row.
        QList<bool> luku(n, false);
        for (int i = 0; i < n; ++i)
            luku[i] = rs.KentanTiedot(i).tyyppi == Kenttatyyppi::Double;
        // Three columns with `ekaLeveys` 25 give 16 * 3 + (25 - 15) = 58 dashes, matching 26 + 16
        // + 16 characters of a row.
        const QString viiva =
            QString(16 * n + (ekaLeveys > 0 ? ekaLeveys - kTasaLeveys : 0), QLatin1Char('-'));
        tiedosto.Rivi(viiva);
        QString rivi;
        for (int i = 0; i < n; ++i)
            rivi += (vasenOtsikko ? va(rs.KentanNimi(i), leveys[i]) : oi(rs.KentanNimi(i), leveys[i])) +
                    QLatin1Char(' ');
        tiedosto.Rivi(rivi);
        tiedosto.Rivi(viiva);
        if (!Tyhja(rs)) {
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                rivi.clear();
                for (int i = 0; i < n; ++i) {
                    const QVariant arvo = rs.Arvo(i);
                    const Kenttatyyppi t = rs.KentanTiedot(i).tyyppi;
                    if (t == Kenttatyyppi::Teksti || t == Kenttatyyppi::Muistio) {
                        rivi += TasavaliTeksti(arvo.toString(), leveys[i]);
                    } else if (luku[i]) {
                        // Null is shown as blank rather than as a zero amount.
                        const QString teksti = arvo.isNull() ? QString() : RahaTeksti(arvo.toDouble());
                        rivi += TasavaliLuku(teksti, leveys[i]);
                        summat[i] += fe_yleisvalVariant(arvo);
                    } else {
                        rivi += TasavaliLuku(ArvoTekstiksi(arvo), leveys[i]);
                    }
                    rivi += QLatin1Char(' ');
                }
                tiedosto.Rivi(rivi);
            }
        }
        // The totals row is written for an empty recordset too, with the sums still at zero.
        tiedosto.Rivi(viiva);
        rivi.clear();
        for (int i = 0; i < n; ++i)
            rivi += (luku[i] ? oi(RahaTeksti(summat[i]), leveys[i]) : QString(leveys[i], QLatin1Char(' '))) +
                    QLatin1Char(' ');
        tiedosto.Rivi(rivi);
    });
}

void se_rsTallennaLakana(Tietue& rs)
{
    try {
        if (Tyhja(rs)) {
            MsgBox(KielelleRuu(QStringLiteral("Ei tallennettavaa !")));
            return;
        }
        const qint64 n = rs.RecordCount();
        const QString polku = fe_TallennaNimella(
            QStringLiteral("?") + gJuurenPolku + QStringLiteral("osoitteet.001"),
            KielelleRuu(QStringLiteral("Tallennetaan %1 riviä")).arg(n), QString(),
            QStringLiteral("tekstitiedosto (*.001)|*.001||"));
        if (polku.isEmpty()) {
            // A choice the dialog refused has had its one message.
            if (!ValintaEvattiin()) MsgBox(KielelleRuu(QStringLiteral("Ei tallennettu !")));
            return;
        }
        // Asked again here for a dialog that has no check; its refusal ends
        // the routine below with its one message.
        TarkistaYrityksenTiedosto(polku);
        // The rows in the order of place and address.
        Tietokanta& db = rs.tietokanta();
        QString lahde = rs.Lahde();
        // The source may be a query or a table name. A name is looked up in the database and
        // quoted, so that either form can stand as the subquery below.
        if (!lahde.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)) {
            const QString taulu = db.TaulunNimi(lahde);
            if (taulu.isEmpty())
                throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Taulua ei löydy: ") + lahde);
            lahde = QStringLiteral("SELECT * FROM ") + Lainaa(taulu);
        }
        // Wrapping the source lets the sort apply whatever ordering it has of its own. The source
        // must supply the fields `paikka` and `osoite`, or the query fails.
        Tietue jarjestetty(db,
                           QStringLiteral("SELECT * FROM (") + lahde +
                               QStringLiteral(") ORDER BY paikka COLLATE SUOMI, osoite COLLATE SUOMI"),
                           TietueTyyppi::Snapshot);
        Tekstikirjoittaja f(polku, Koodisivu::Dos850);
        // A source with fewer than four fields gives shorter lines; with four, a line is 4 * 25 =
        // 100 characters with no blanks between columns.
        const int kenttia = std::min(4, jarjestetty.KenttienMaara());
        qint64 riveja = 0;
        for (jarjestetty.MoveFirst(); !jarjestetty.Eof(); jarjestetty.MoveNext()) {
            QString rivi;
            for (int i = 0; i < kenttia; ++i)
                rivi += TasavaliTeksti(ArvoTekstiksi(jarjestetty.Arvo(i)).toUpper(), kLakanaLeveys);
            f.Rivi(rivi);
            ++riveja;
        }
        f.Valmis();
        MsgBox(KielelleRuu(QStringLiteral("Tallennettu ")) + QString::number(riveja) + QStringLiteral(" kpl"),
               vbOKOnly, KielelleRuu(QStringLiteral("VALMIS")));
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), 12036, QStringLiteral("euro"),
                          QStringLiteral("se_rsTallennaLakana"));
    }
}

// Unlike the CSV title line there is no semicolon at the end: fields A and B give "A;B", and no
// fields give an empty string.
QString fe_RsKenttanimet(const Tietue& rs)
{
    QStringList nimet;
    for (int i = 0; i < rs.KenttienMaara(); ++i)
        nimet << rs.KentanNimi(i);
    return nimet.join(QLatin1Char(';'));
}
