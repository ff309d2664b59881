/*
 * Moves frames between frame files, the Tilirunko objects and gRunkoRivit. A file is a run of
 * lines, four to a row, which LueRunkotiedosto takes apart and RunkotiedostonRivit puts together.
 * The period's frame and the model frame share the same opening and saving routines and differ in
 * the object passed in. Loading fills both the object and gRunkoRivit. Saving settles the path
 * first, turning away other companies' folders, then checks the row limit and writes; a path is
 * stored in the period's database only after TilirungonEste has accepted it.
 */
#include "chart/runkotiedosto.h"

#include "chart/tilirunko.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "company/formOmatTiedot.h"
#include "company/omattiedot.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kKuvaus = QStringLiteral("Tilinpäätösrungot");
const QString kTarkenne = QStringLiteral("wtr");
std::function<bool()> gOmatTiedotKysyja;

QString nullTyhjaksi(const QString& rivi)
{
    // Applied to each field as it is read, so the word in any letter case never reaches a row.
    return rivi.compare(QStringLiteral("null"), Qt::CaseInsensitive) == 0 ? QString() : rivi;
}

bool omatTiedotDialogi()
{
    // When a substitute is set it answers instead of the dialog; false counts as a cancel and ends
    // the loop in HyppaaTilirunkoon.
    if (gOmatTiedotKysyja) return gOmatTiedotKysyja();
    // Cleared first, so that a cancel left over from an earlier dialog is not taken for this one's
    // answer.
    gPeruttu = 0;
    MaaritaOmatTiedot();
    return gPeruttu == 0;
}

// Loads the file into the frame and gRunkoRivit. A file longer than the
// frame's 1000 rows is refused with a message and changes nothing.
bool lataa(Tilirunko& runko, const QString& polku, const QString& keskenOtsikko)
{
    // The file is read completely before anything is changed, so a failed read leaves the frame as
    // it was.
    const RunkotiedostonSisalto s = LueRunkotiedosto(polku);
    const int n = static_cast<int>(s.rivit.size());
    if (n > kRunkotiedostonRivit) {
        MsgBox(KielelleRuu(QStringLiteral("Tilinpäätösrungossa on yli 1000 riviä, joten en lue sitä:")) +
                   QStringLiteral("\n") + polku,
               vbExclamation);
        return false;
    }
    // One row beyond the complete ones is needed for a broken-off last row: with 1000 complete
    // rows the bound grows to 1001.
    if (gRunkoRivit.Ylaraja() < n + 1) gRunkoRivit.MitoitaSailyttaen(qMax(kRunkotiedostonRivit, n + 1));
    for (int i = 0; i < n; ++i) gRunkoRivit[i + 1] = s.rivit[i];
    if (s.kesken) gRunkoRivit[n + 1] = s.keskenerainen;
    runko.Korvaa(s.rivit);
    runko.AsetaNimi(polku);
    if (s.kesken)
        MsgBox(KielelleRuu(QStringLiteral("Tilirunkoa luettaessa kohdattiin input past end of file. Tallenna runko uudelleen")),
               vbOKOnly, keskenOtsikko);
    return true;
}

bool avaa(Tilirunko& runko, const QString& tila, const QString& rutiini, const QString& kesken)
{
    bool ladattu = false;
    Suojaa(113, QString(), rutiini, [&] {
        const QString alku = gVelhoRunkoTiedosto.isEmpty() ? fe_apppath() : QStringLiteral("?") + gVelhoRunkoTiedosto;
        // Cleared before the dialog opens, so that a cancelled or refused choice does not bring
        // the same file up again next time.
        gVelhoRunkoTiedosto.clear();
        const QString polku =
            fe_AvaaTiedosto(alku, KielelleRuu(QStringLiteral("Avaa tilinpäätösrunko")), KielelleRuu(kKuvaus), kTarkenne);
        if (!polku.isEmpty() && !SaakoAvataYrityksenTiedoston(polku)) return;
        if (polku.isEmpty()) {
            // A cancelled dialog keeps the current frame when `tila` is empty. Otherwise it starts
            // an unnamed frame of 400 empty rows, which counts as loaded.
            if (tila.isEmpty()) return;
            runko.Korvaa(QList<RunkoRivi>(400));
            runko.AsetaNimi(QString());
            ladattu = true;
            return;
        }
        Tiimalasi t;
        ladattu = lataa(runko, polku, kesken);
    });
    return ladattu;
}

// A line break inside a field would push every later field of the file one line down, because the
// reader finds fields only by counting lines.
QString siivottu(const QString& arvo) { return fe_IlmanRivinvaihtoja(arvo); }

// Writes the frame to `polku` through the cleaning writer; false when the
// frame does not fit or the write failed.
bool kirjoita(Tilirunko& runko, const QString& polku, bool nimeksi)
{
    // Checked before the file is opened for writing, so a frame that does not fit leaves the old
    // file intact.
    const int yli = RunkoYliRajan(runko.Rivit());
    if (yli > 0) {
        MsgBox(KielelleRuu(QStringLiteral("Tilinpäätösrungossa on tietoja rivillä %1, mutta runkotiedostoon mahtuu "
                                          "1000 riviä. Poista rivejä niin, että tiedot mahtuvat 1000 riville, ja "
                                          "tallenna uudelleen. Tiedostoa ei tallennettu."))
                   .arg(yli),
               vbExclamation);
        return false;
    }
    bool huomautus = false;
    QStringList tekstit;
    const QStringList rivit = RunkotiedostonRivit(runko.Rivit(), runko.Malli(), huomautus, &tekstit);
    {
        // The inner block ends the hourglass object before the message further down can appear.
        Tiimalasi t;
        KirjoitaRivit(polku, rivit);
    }
    // The period's frame takes over the cleaned row texts, so it agrees with the file, and only
    // cells that differ are set. For the model frame a changed text raises the notice instead.
    if (!runko.Malli())
        for (int i = 0; i < runko.Riveja() && i < tekstit.size(); ++i)
            if (runko.Rivit()[i].Teksti != tekstit[i]) runko.AsetaKentta(i, 0, tekstit[i]);
    if (nimeksi) runko.AsetaNimi(polku);
    // Comes after the texts are put back, so that those changes do not leave a frame just saved
    // marked as edited.
    runko.AsetaMuutettu(false);
    if (huomautus)
        MsgBox(KielelleRuu(QStringLiteral("Tallennusvaiheessa poistettiin joitain haamuentereitä ja ylimääräisiä välilyöntejä.")) +
                   QStringLiteral("\r\n") +
                   KielelleRuu(QStringLiteral("Muutokset astuvat voimaan, kun seuraavan kerran käynnistät ohjelman")) +
                   QStringLiteral("\r\n") +
                   KielelleRuu(QStringLiteral("Jos tarkistat kartan ja rungon sitä ennen, voi tulla ns. turhia huomautuksia")),
               vbOKOnly, KielelleRuu(QStringLiteral("HAAMUMERKKEJÄ POISTETTU - UUDELLEENKÄYNNISTÄ OHJELMA")));
    return true;
}

// Stores `polku` as the period's frame; only a frame the period may name
// (TilirungonEste) is stored.
void asetaOletusrunko(const QString& polku)
{
    // Throws rather than returning, so that the caller's remaining steps, such as reporting
    // success, are skipped for a refused path.
    if (const QString este = TilirungonEste(polku, gTilikausiTietokanta); !este.isEmpty())
        throw Kielto(virhe::LupaEvatty, este);
    MuutaTietokantaa(gTilikausiTietokanta, [&](Tietokanta& db, Kirjanpitoistunto*) {
        db.Suorita(QStringLiteral("UPDATE OmatTiedot SET Tilirunko = ?"), {polku});
    });
}

// A frame file in another company's folder is that company's (a period
// restored or copied from it may still name it): the open company reads it
// but never writes it.
bool toisenYrityksenRunko(const QString& polku)
{
    // With no company open no frame counts as another company's, and neither does a path that lies
    // in no company folder. The paths are cleaned before comparison so that a trailing slash makes
    // no difference.
    if (gYritysKansio.isEmpty()) return false;
    const QString yritys = PolunYritysKansio(polku);
    return !yritys.isEmpty() && QDir::cleanPath(yritys) != QDir::cleanPath(gYritysKansio);
}

bool tallenna(Tilirunko& runko, QString& polku, const QString& tileittain, const QString& rutiini)
{
    bool tehty = false;
    Suojaa(118, QString(), rutiini, [&] {
        runko.TallennaKesken();
        const QString otsikko = tileittain.isEmpty() ? QStringLiteral("Tallenna tilinpäätösrunko nimellä")
                                                     : QStringLiteral("Tallenna tileittäinen tilinpäätösrunko nimellä");
        // The dialog is shown only when the caller gives no real name. `polku` belongs to the
        // caller, who gets the chosen path back, or an empty one after a cancel.
        if (polku.isEmpty() || polku == NimetonRunko()) {
            const QString nimi = runko.Nimi() == NimetonRunko() ? QString() : runko.Nimi();
            QString kansio = fe_PaljasHakemisto(nimi);
            // The dialog starts in the frame's own folder, but in the open company's when the name
            // has no folder or belongs to another company.
            if (kansio.isEmpty() || toisenYrityksenRunko(nimi)) kansio = gYritysKansio;
            polku = fe_TallennaTiedosto(fe_PaljasTiedosto(nimi), kansio, KielelleRuu(otsikko), KielelleRuu(kKuvaus),
                                        kTarkenne);
        }
        // Another company's frame is saved as this company's own copy, which
        // the period then names when it named the other one.
        const QString toisen = toisenYrityksenRunko(polku) ? polku : QString();
        // Asks until the path is outside other companies' folders or the user cancels, which
        // leaves `polku` empty. The file name is kept as the proposal each time.
        while (!polku.isEmpty() && toisenYrityksenRunko(polku)) {
            MsgBox(KielelleRuu(QStringLiteral("Tilinpäätösrunko on toisen yrityksen kansiossa, eikä sitä tallenneta tästä "
                                              "yrityksestä. Tallenna runko tämän yrityksen kansioon.")),
                   vbExclamation);
            polku = fe_TallennaTiedosto(fe_PaljasTiedosto(polku), gYritysKansio, KielelleRuu(otsikko), KielelleRuu(kKuvaus),
                                        kTarkenne);
        }
        if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku)) return;
        // A by-account expansion is written without giving its name to the object, which goes on
        // standing for the original frame.
        tehty = kirjoita(runko, polku, tileittain.isEmpty());
        // The period's stored path moves to the new copy only if it named the very file that was
        // turned away; a period naming some third frame keeps it. The path is tested here so that
        // a refusal does not become an error after a successful save.
        if (tehty && !toisen.isEmpty() && !runko.Malli() && !gTilikausiTietokanta.isEmpty() &&
            QDir::cleanPath(LueOmatTiedot(gTilikausiTietokanta).tilirunko) == QDir::cleanPath(toisen) &&
            TilirungonEste(polku, gTilikausiTietokanta).isEmpty())
            asetaOletusrunko(polku);
    });
    return tehty;
}
}  // namespace

// Translated at each call, so a name is compared with this function's result, not with the Finnish
// word.
QString NimetonRunko() { return KielelleRuu(QStringLiteral("Nimetön")); }

RunkotiedostonSisalto LueRunkotiedosto(const QString& polku)
{
    TarkistaYrityksenTiedosto(polku);
    // A folder fails this test too and is reported as a file not found.
    if (!QFileInfo(polku).isFile()) throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("File not found: ") + polku);
    const QStringList rivit = LueRivit(polku);
    RunkotiedostonSisalto s;
    // A file of 4002 lines gives 1000 complete rows, and the two lines left over become the first
    // two fields of the unfinished row. An empty file gives no rows and is not marked unfinished.
    const qsizetype taydet = rivit.size() / 4;
    s.rivit.reserve(taydet);
    for (qsizetype r = 0; r < taydet; ++r)
        s.rivit.append({nullTyhjaksi(rivit[4 * r]), nullTyhjaksi(rivit[4 * r + 1]), nullTyhjaksi(rivit[4 * r + 2]),
                        nullTyhjaksi(rivit[4 * r + 3])});
    const qsizetype loput = rivit.size() % 4;
    if (loput > 0) {
        s.kesken = true;
        for (qsizetype k = 0; k < loput; ++k)
            Tilirunko::AsetaKentta(s.keskenerainen, static_cast<int>(k), nullTyhjaksi(rivit[4 * taydet + k]));
    }
    return s;
}

QStringList RunkotiedostonRivit(const QList<RunkoRivi>& rivit, bool kaikkiKentat, bool& huomautus, QStringList* tekstit)
{
    QStringList tulos;
    tulos.reserve(4 * kRunkotiedostonRivit);
    for (int i = 0; i < kRunkotiedostonRivit; ++i) {
        if (i >= rivit.size()) {
            // Pads the file to its fixed length: a frame of 400 rows is followed by 2400 empty
            // lines. Nothing is added to `tekstit` here, so its indexes match those of the rows.
            for (int k = 0; k < 4; ++k) tulos << QString();
            continue;
        }
        const RunkoRivi& r = rivit[i];
        const RunkoRivi s{siivottu(r.Teksti), fe_IlmanValilyonteja(siivottu(r.pieninTili)), siivottu(r.suurinTili),
                          siivottu(r.Kerroin)};
        // The flag is only ever raised, so the caller has to start it as false. A cleaned row text
        // counts only with `kaikkiKentat`.
        if (s.pieninTili != r.pieninTili || s.suurinTili != r.suurinTili || s.Kerroin != r.Kerroin ||
            (kaikkiKentat && s.Teksti != r.Teksti))
            huomautus = true;
        if (tekstit) *tekstit << s.Teksti;
        tulos << s.Teksti << s.pieninTili << s.suurinTili << s.Kerroin;
    }
    return tulos;
}

int RunkoYliRajan(const QList<RunkoRivi>& rivit)
{
    // Searches from the end, so empty rows past the limit do no harm. With 1200 rows and the last
    // text on row 1100 the result is 1100, the number the message shows.
    for (int i = static_cast<int>(rivit.size()); i > kRunkotiedostonRivit; --i)
        if (!rivit[i - 1].Tyhja()) return i;
    return 0;
}

bool AvaaTilirunko(const QString& tila)
{
    return avaa(KaudenTilirunko(), tila, QStringLiteral("AvaaTilirunko"), QStringLiteral("Input past end of file (vaihe 16.3)"));
}

bool AvaaTilirunko2(const QString& tila)
{
    return avaa(MallinTilirunko(), tila, QStringLiteral("AvaaTilirunko2"),
                QStringLiteral("Input past end of file (vaihe 16.1)"));
}

// An empty function brings the real dialog back.
void AsetaOmienTietojenKysyja(std::function<bool()> kysyja) { gOmatTiedotKysyja = std::move(kysyja); }

void HyppaaTilirunkoon()
{
    // Records the step reached; the guard gets its address, so it sees the latest value.
    QString paikka;
    Suojaa(
        114, QString(), QStringLiteral("HyppaaTilirunkoon, paikka = "),
        [&] {
            // Each round reads the path from the database again, because the dialog at the end may
            // have corrected it. The loop ends when a file has been tried, when the period names
            // no frame, or on a cancel.
            for (;;) {
                paikka = QStringLiteral("1");
                QString v = LueOmatTiedot(gTilikausiTietokanta).tilirunko;
                paikka = QStringLiteral("2");
                if (v.isEmpty() || v == NimetonRunko()) return;
                // A bare file name is looked for in the working folder.
                if (fe_PaljasTiedosto(v) == v) v = gTyoKansio + v;
                // A stale path, or one the period may not name (another
                // company's frame, a file of another kind), is repaired to
                // the company's own frame of that name when there is one.
                if (!fe_OnkoTiedosto(v) || !TilirungonEste(v, gTilikausiTietokanta).isEmpty()) {
                    const QString w = gTyoKansio + fe_PaljasTiedosto(v);
                    if (fe_OnkoTiedosto(w) && TilirungonEste(w, gTilikausiTietokanta).isEmpty()) {
                        v = w;
                        // The repaired path is stored at once, so the next opening finds it
                        // directly. It has passed TilirungonEste just above, which
                        // asetaOletusrunko demands.
                        asetaOletusrunko(w);
                    }
                }
                paikka = QStringLiteral("5");
                QString viesti;
                // The order decides the message: a folder would also fail the file test, and a
                // file in a missing folder would be reported only as a missing file.
                if (QFileInfo(v).isDir())
                    viesti = QStringLiteral("Tiedostonnimi ei kelpaa. Korjaa tilinpäätösrungon polku.");
                else if (!fe_OnkoHakemisto(fe_PaljasHakemisto(v)))
                    viesti = QStringLiteral("Kansiota ei löydy. Korjaa tilinpäätösrungon polku.");
                else if (!QFileInfo(v).isFile())
                    viesti = QStringLiteral("Tiedostoa ei löydy. Korjaa tilinpäätösrungon polku.");
                else
                    viesti = TilirungonEste(v, gTilikausiTietokanta);
                if (viesti.isEmpty()) {
                    Tiimalasi t;
                    // The result is not looked at: a file that is too long has already been
                    // reported by lataa, and asking for the path again would not follow from it.
                    lataa(KaudenTilirunko(), v, QStringLiteral("Input past end of file (vaihe 16.4)"));
                    paikka = QStringLiteral("8");
                    return;
                }
                MsgBox(KielelleRuu(viesti));
                if (!omatTiedotDialogi()) return;
            }
        },
        &paikka);
}

bool TallennaTilirunko(QString& polku, const QString& tileittain)
{
    return tallenna(KaudenTilirunko(), polku, tileittain, QStringLiteral("TallennaTilirunko"));
}

bool TallennaTilirunko2(QString& polku)
{
    return tallenna(MallinTilirunko(), polku, QString(), QStringLiteral("TallennaTilirunko2"));
}

bool TallennaOletustilirungoksi()
{
    bool tehty = false;
    Suojaa(470, QString(), QStringLiteral("menuJatka_Click"), [&] {
        Tilirunko& runko = KaudenTilirunko();
        runko.TallennaKesken();
        // Proposes the period database's own name with the frame extension.
        const QString ehdotus = fe_eiext(fe_PaljasTiedosto(gTilikausiTietokanta)) + QStringLiteral(".wtr");
        const QString polku = fe_TallennaTiedosto(ehdotus, gYritysKansio,
                                                  KielelleRuu(QStringLiteral("Tallenna oletustilirungoksi nimellä")),
                                                  KielelleRuu(kKuvaus), kTarkenne);
        if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku)) return;
        // Tested before writing, so that no file is created which the period could not name.
        // Another company's folder is left to the next test, whose message tells where to save
        // instead.
        if (const QString este = TilirungonEste(polku, gTilikausiTietokanta);
            !este.isEmpty() && !toisenYrityksenRunko(polku)) {
            MsgBox(KielelleRuu(este), vbExclamation);
            return;
        }
        if (toisenYrityksenRunko(polku)) {
            MsgBox(KielelleRuu(QStringLiteral("Tilinpäätösrunko on toisen yrityksen kansiossa, eikä sitä tallenneta tästä "
                                              "yrityksestä. Tallenna runko tämän yrityksen kansioon.")),
                   vbExclamation);
            return;
        }
        // The file comes first and the stored path second; if writing fails, the period still
        // names its earlier frame.
        if (!kirjoita(runko, polku, true)) return;
        asetaOletusrunko(polku);
        tehty = true;
    });
    return tehty;
}

void PalautaLyhytRunko(const QString& polku)
{
    Suojaa(356, QString(), QStringLiteral("PalautaLyhytRunko"), [&] {
        const RunkotiedostonSisalto s = LueRunkotiedosto(polku);
        if (s.rivit.size() > kRunkotiedostonRivit)
            throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Tilinpäätösrungossa on yli 1000 riviä: ") + polku);
        // Emptying the rows first matters when gRunkoRivit was expanded by account, since the
        // longer expansion would otherwise remain behind the shorter frame. It happens after the
        // file has been read and measured, so a failure up to that point leaves the rows alone.
        gRunkoRivit.Mitoita(kRunkotiedostonRivit);
        // The object gets only the name here; its own rows are not replaced.
        KaudenTilirunko().AsetaNimi(polku);
        for (int i = 0; i < s.rivit.size(); ++i) gRunkoRivit[i + 1] = s.rivit[i];
    });
}
