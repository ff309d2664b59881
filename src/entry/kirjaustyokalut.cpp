/*
 * Carries out the journal's edit commands: inserting, deleting, sorting, rounding, pasting and
 * cleaning rows. Most follow one path: read the session's current row, ask the user, do the work
 * inside aja, then move the current row. Since aja swallows exceptions, results come out through
 * captured variables that start at -1 or false and change as the work succeeds. Row changes are
 * left to the pvkmuokkaus routines and the trimming of empty tail rows to pvkloppu; global flags
 * tell the rest of the program what is in progress.
 */
#include "entry/kirjaustyokalut.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "journal/tositenumerot.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/pvkloppu.h"

#include <algorithm>

using namespace pvkmuokkaus;

// -1 while the rows of a whole voucher are deleted.
int gTositePoistetaan = 0;

namespace {

// Runs `runko`; a journal that another user holds is reported to the user,
// any other failure through the problem log. False on failure.
template <class F>
bool aja(long vaihe, const QString& rutiini, F&& runko)
{
    // No exception leaves this function, so the code after a call runs in either case and has to
    // look at the result variable. A `runko` that returns early, for example when the user
    // declines, still counts as success.
    try {
        runko();
        return true;
    } catch (const Virhe& v) {
        if (OnLukitusvirhe(int(v.numero))) {
            MsgBox(KielelleRuu(QStringLiteral("Päiväkirja on toisen käyttäjän käytössä. Yritä hetken kuluttua uudelleen.")),
                   vbExclamation + vbOKOnly);
            return false;
        }
        se_KirjaaPulma(v, vaihe, QString(), rutiini);
        return false;
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), vaihe, QString(), rutiini);
        return false;
    }
}

struct Lippu {
    int& lippu;
    int vanha;
    // Saving the previous value lets scopes nest: an inner one gives back -1, not 0, when the
    // outer has already raised the flag.
    explicit Lippu(int& l) : lippu(l), vanha(l) { lippu = -1; }
    ~Lippu() { lippu = vanha; }
};

// The row after the last of `poistettavat`, or the one before the first when
// none follows; -1 when neither.
qint64 laskeutuminen(Kirjanpitoistunto& istunto, const std::vector<qint64>& poistettavat)
{
    // Needs a non-empty list in ascending order, as it reads the first and last element, and must
    // run before the deletion. Of keys 1 to 6, deleting 3 and 4 gives 5, and deleting 5 and 6
    // gives 4. Deleting 2 and 6 gives 1, because kept rows between the first and last deleted one
    // are not considered.
    const std::vector<qint64> kaikki = Avaimet(istunto);
    qint64 jalkeen = -1, ennen = -1;
    const qint64 vika = poistettavat.back(), eka = poistettavat.front();
    for (qint64 k : kaikki) {
        if (k > vika && jalkeen < 0 && std::find(poistettavat.begin(), poistettavat.end(), k) == poistettavat.end())
            jalkeen = k;
        if (k < eka) ennen = k;
    }
    return jalkeen >= 0 ? jalkeen : ennen;
}

qint64 lisaa(Kirjanpitoistunto& istunto, int n, bool taakse, qint64* alku, long vaihe, const QString& rutiini)
{
    // A count below 1 ends here without any message, which is also how a cancelled
    // KysyLisattavienMaara, returning 0, comes to nothing.
    if (n < 1) return -1;
    qint64 eka = -1;
    Tiimalasi tiimalasi;
    aja(vaihe, rutiini, [&] {
        qint64 nyt = istunto.NykyinenRivi();
        bool jalkeen = taakse;
        // On the new row after the last one, rows go after the last row,
        // which is also the row above.
        if (nyt < 0) {
            nyt = pvkloppu::VikaAvain(istunto);
            jalkeen = true;
        }
        // With no current row and no last row there is nothing to insert beside, and the result
        // stays -1.
        if (nyt < 0) return;
        eka = LisaaRivit(istunto, nyt, n, jalkeen);
        // The caller's variable is written only when rows were added; otherwise it keeps its old
        // value.
        if (alku && eka >= 0) *alku = TositteenAlku(istunto, eka);
    });
    if (eka >= 0) istunto.AsetaNykyinenRivi(eka);
    return eka;
}

}  // namespace

int KysyLisattavienMaara(bool taakse)
{
    bool peruttu = false;
    const QString v = InputBox(QStringLiteral("Montako riviä lisätään?"),
                               taakse ? QStringLiteral("Taakselisäys") : QStringLiteral("Eteenlisäys"), QString(), &peruttu);
    // Cancelling gives 0 without the text being interpreted.
    return peruttu ? 0 : LisattavienMaara(v);
}

qint64 LisaaTositeriviEteenUusi2012(Kirjanpitoistunto& istunto, int n, qint64* alku)
{
    return lisaa(istunto, n, false, alku, 9184, QStringLiteral("LisaaTositeriviEteenUusi2012"));
}

qint64 LisaaTositeriviTaakseUusi2012(Kirjanpitoistunto& istunto, int n, qint64* alku)
{
    return lisaa(istunto, n, true, alku, 9131, QStringLiteral("LisaaTositeriviTaakseUusi2012"));
}

qint64 PoistaTositerivi(Kirjanpitoistunto& istunto)
{
    const qint64 nyt = istunto.NykyinenRivi();
    if (nyt < 0) return -1;
    // The extra question about an automatic VAT entry is skipped while a whole voucher is being
    // deleted, as the flag then is -1.
    if (gTositePoistetaan == 0 && KyseessaALVautomaattiKirjaus(istunto) &&
        MsgBox(KielelleRuu(QStringLiteral("VAROITUS:ALV-automaattikirjaus.")) + QChar(10) +
                   KielelleRuu(QStringLiteral("Haluatko poistaa rivin?")),
               vbYesNo + vbExclamation) != vbYes)
        return -1;
    qint64 laskeudu = -1;
    aja(1304, QStringLiteral("menuMuokkaaPoistaRivi_Click"), [&] {
        // The journal must keep at least one row, so the last remaining row is refused.
        if (RivienMaara(istunto) <= 1) {
            MsgBox(KielelleRuu(QStringLiteral("En voi tyhjentää koko taulua.")), vbExclamation);
            return;
        }
        // The landing row is worked out while the row still exists, but handed over only after
        // PoistaRivit has returned. A failed deletion thus leaves -1 and the current row where it
        // was.
        const qint64 l = laskeutuminen(istunto, {nyt});
        PoistaRivit(istunto, {nyt});
        laskeudu = l;
    });
    if (laskeudu >= 0) istunto.AsetaNykyinenRivi(laskeudu);
    return laskeudu;
}

qint64 PoistaTosite(Kirjanpitoistunto& istunto)
{
    const qint64 nyt = istunto.NykyinenRivi();
    if (nyt < 0) return -1;
    // Stays raised until the function returns, so it also covers the move to the landing row.
    Lippu lapikaynti(gPvkLapikaynti);
    qint64 laskeudu = -1;
    aja(1305, QStringLiteral("menuMuokkaaPoistaTosite_Click"), [&] {
        const PvkRivi r = LueRivi(istunto, nyt);
        const std::vector<qint64> tosite = TositteenRivit(istunto, nyt);
        const QString laji = r[kTositelaji].toString();
        const QString kysymys = QStringLiteral("Olet poistamassa tositteen ") + r[kTositenumero].toString() +
                                QStringLiteral(" (tositelaji = ") + (laji.isEmpty() ? QStringLiteral("tyhjä") : laji) +
                                QStringLiteral(") kaikkia kirjauksia, joita on ") + QString::number(tosite.size()) +
                                QStringLiteral(" kpl. Poistetaanko?");
        if (MsgBox(kysymys, vbYesNo + vbDefaultButton2) != vbYes) return;
        // Raised after the user has agreed and lowered when the lambda ends, whether by return or
        // exception.
        Lippu poistetaan(gTositePoistetaan);
        // A voucher that makes up the whole journal is refused, for the same reason as a single
        // last row.
        if (qint64(tosite.size()) >= RivienMaara(istunto)) {
            MsgBox(KielelleRuu(QStringLiteral("En voi tyhjentää koko taulua.")), vbExclamation);
            return;
        }
        const qint64 l = laskeutuminen(istunto, tosite);
        Tiimalasi tiimalasi;
        PoistaRivit(istunto, tosite);
        laskeudu = l;
    });
    if (laskeudu >= 0) istunto.AsetaNykyinenRivi(laskeudu);
    return laskeudu;
}

qint64 PoistaValitut(Kirjanpitoistunto& istunto, const QList<qint64>& valitut, bool varitys)
{
    // The refusal for coloured vouchers comes first, so it is shown even when nothing is selected.
    if (varitys) {
        MsgBox(QStringLiteral("Ota ensin joka toisen tositteen väritys pois (Muokkaa|Väritä joka toinen tosite) ja yritä "
                              "sitten uudelleen."),
               vbOKOnly);
        return -1;
    }
    if (valitut.isEmpty()) return -1;
    if (MsgBox(QStringLiteral("Olet valinnut ") + QString::number(valitut.size()) +
                   QStringLiteral(" riviä. Poistetaanko ne kaikki?"),
               vbYesNo) != vbYes)
        return -1;
    qint64 laskeudu = -1;
    aja(58, QStringLiteral("mnuMuokkaaPoistaValitut_Click"), [&] {
        std::vector<qint64> k(valitut.begin(), valitut.end());
        // A selection may come in any order, while laskeutuminen needs ascending keys; the sorted
        // copy serves that call alone.
        std::vector<qint64> jarj = k;
        std::sort(jarj.begin(), jarj.end());
        const qint64 l = laskeutuminen(istunto, jarj);
        PoistaRivit(istunto, k);
        laskeudu = l;
    });
    if (laskeudu >= 0) istunto.AsetaNykyinenRivi(laskeudu);
    return laskeudu;
}

qint64 PoistaLoputTositteet(Kirjanpitoistunto& istunto)
{
    qint64 vika = -1;
    aja(1306, QStringLiteral("PoistaLoputTositteet"), [&] {
        const std::vector<qint64> kaikki = Avaimet(istunto);
        if (kaikki.size() <= 1) return;
        qint64 alku = istunto.NykyinenRivi();
        // The first row is kept as the one the journal must have. When it is current, or no row
        // is, the deletion starts from the second: with keys 1, 2, 3 and current row 1, it starts
        // at 2.
        if (alku < 0 || alku == kaikki.front()) alku = kaikki[1];
        const PvkRivi r = LueRivi(istunto, alku);
        const QString laji = r[kTositelaji].toString();
        QString kysymys = QStringLiteral("Poistetaanko kaikki loput tositteet alkaen tositteesta ") + QChar(10) +
                          QStringLiteral("nro = ") + r[kTositenumero].toString();
        if (!laji.trimmed().isEmpty()) kysymys += QStringLiteral(", laji = ") + laji;
        kysymys += QStringLiteral(", selite = ") + r[kSelite1].toString();
        if (MsgBox(kysymys, vbYesNo + vbDefaultButton2, QStringLiteral("Poistetaan loput tositteet")) != vbYes) return;
        Tiimalasi tiimalasi;
        PoistaRivit(istunto, RivitAlkaen(istunto, alku));
        // Looked up after the deletion, so it is the last row that remains.
        vika = pvkloppu::VikaAvain(istunto);
    });
    if (vika >= 0) istunto.AsetaNykyinenRivi(vika);
    return vika;
}

qint64 TyhjennaPaivakirja(Kirjanpitoistunto& istunto)
{
    if (MsgBox(KielelleRuu(QStringLiteral("Haluatko varmasti poistaa kaikki")) + QChar(10) +
                   KielelleRuu(QStringLiteral("kirjaukset tästä päiväkirjasta?")),
               vbYesNo + vbDefaultButton2 + vbInformation) != vbYes)
        return -1;
    qint64 uusi = -1;
    aja(174, QStringLiteral("TyhjennaPaivakirja"), [&] {
        // Taken before Tyhjenna runs, while the journal still has its rows; Tyhjenna receives the
        // value one higher.
        const long alku = tositenumerot::KarsiHantaJaAnnaEdellinen(istunto, istunto.PvkTaulu()) + 1;
        uusi = Tyhjenna(istunto, alku);
    });
    if (uusi >= 0) istunto.AsetaNykyinenRivi(uusi);
    return uusi;
}

void PyoristaKaksDes(Kirjanpitoistunto& istunto)
{
    Tiimalasi tiimalasi;
    aja(1312, QStringLiteral("PyoristaKaksDes"), [&] { PyoristaKaikki(istunto); });
}

QString VirheellistenPaivienViesti(const QStringList& rivit)
{
    QString v = QStringLiteral("En tunnista päivämääriksi seuraavia:") + QChar(10);
    // Ten lines at most keep the message box readable; an eleventh bad date adds "ynnä muita." in
    // place of the rest.
    for (int i = 0; i < rivit.size() && i < 10; ++i) v += rivit[i] + QChar(10);
    if (rivit.size() > 10) v += QStringLiteral("ynnä muita.") + QChar(10);
    v += QStringLiteral("Muuta päivämäärät muotoon 14.4.2003. Jos ei silti toimi, vaihda Ohjauspaneelin maa-asetusten "
                        "päivämäärämuoto tanskaksi, uudelleenkäynnistä kone, muuta suomeksi ja uudelleenkäynnistä kone.");
    return v;
}

bool JarjestaPaivakirja(Kirjanpitoistunto& istunto, const Jarjestysavain& eka, const std::optional<Jarjestysavain>& toka)
{
    bool ok = false;
    Tiimalasi tiimalasi;
    aja(7777, QStringLiteral("menuJarjesta_Click"), [&] {
        // Empty rows at the tail are removed first so that they do not take part in the sort.
        pvkloppu::PoistaVikatTyhjat(istunto, false);
        // A non-empty list holds the dates that could not be read; the user sees them and the
        // function returns false.
        const QStringList v = Jarjesta(istunto, eka, toka);
        if (!v.isEmpty()) {
            MsgBox(VirheellistenPaivienViesti(v), vbOKOnly);
            return;
        }
        ok = true;
    });
    return ok;
}

qint64 LiitaLeikepoydalta(Kirjanpitoistunto& istunto, const QString& teksti, bool ennen, void (*kysyPuuttuvat)())
{
    // Pastes in three steps: parse and number the rows, insert them before the current row or at
    // the end, then ask about missing accounts and round. The lists of missing accounts are
    // emptied at the start so that they hold only what this paste brings.
    Lippu tuonti(gPvkTuontiKaynnissa);
    gPuuttuvatTilit.clear();
    gPuuttuvatTilitNimet.clear();
    // The old setting is put back right after aja, which lets no exception through, so a failed or
    // cancelled paste restores it too.
    const QString kerataanEnnen = gPuuttuvatKerataan;
    gPuuttuvatKerataan = QStringLiteral("True");
    qint64 tulos = -1;
    aja(1313, QStringLiteral("menuMuokkaaClipilta_Click"), [&] {
        std::vector<PvkRivi> rivit = JasennaLeikepoyta(teksti);
        if (rivit.empty()) return;
        const QVariant eka = rivit.front()[kTositenumero];
        // Only the first row decides. If its number is Null or 0, the number asked for is given to
        // every row, including later ones that had their own.
        if (eka.isNull() || eka.toLongLong() == 0) {
            QString vastaus;
            // Asks again on blank input or "0"; cancelling is the way out and leaves the journal
            // unchanged.
            while (vastaus.isEmpty() || vastaus == QStringLiteral("0")) {
                bool peruttu = false;
                vastaus = InputBox(QStringLiteral("Mikä tositenumero annetaan leikepöydältä tuoduille?"), QString(),
                                   QString(), &peruttu)
                              .trimmed();
                if (peruttu) return;
            }
            const qlonglong n = qlonglong(BasicVal(vastaus));
            for (PvkRivi& r : rivit) r[kTositenumero] = n;
        }
        // Without a current row there is nothing to paste before, so the rows go to the end even
        // when `ennen` is true.
        if (ennen && istunto.NykyinenRivi() >= 0) {
            tulos = LiitaRivit(istunto, rivit, istunto.NykyinenRivi());
            PaivitaTamanKuunSaldot(istunto, kValikosta);
        } else {
            // Trimming the empty tail first lets the pasted rows follow the last real entry
            // directly.
            pvkloppu::PoistaVikatTyhjat(istunto, true);
            LiitaRivit(istunto, rivit);
            PaivitaTamanKuunSaldot(istunto, QStringLiteral("tuotu leikepöydältä"));
            TaydennaTahdetTahanPaivakirjaan(istunto);
            // Recomputed a second time because TaydennaTahdetTahanPaivakirjaan has run since the
            // first.
            PaivitaTamanKuunSaldot(istunto, kValikosta);
            tulos = pvkloppu::VikaAvain(istunto);
        }
    });
    gPuuttuvatKerataan = kerataanEnnen;
    if (tulos >= 0) {
        istunto.AsetaNykyinenRivi(tulos);
        // The callback may be null, and then the question is skipped. Collecting is switched on
        // again around it, since the setting was restored above.
        if (kysyPuuttuvat) {
            const QString k = gPuuttuvatKerataan;
            gPuuttuvatKerataan = QStringLiteral("True");
            kysyPuuttuvat();
            gPuuttuvatKerataan = k;
        }
        // Rounding comes last and only after a successful paste; it goes over the whole journal,
        // not just the pasted rows.
        PyoristaKaksDes(istunto);
    }
    return tulos;
}

void PoistaHaamuenteritKysyen(Kirjanpitoistunto& istunto)
{
    if (MsgBox(QStringLiteral("Poistetaanko haamuenterit, eli rivinvaihdot, sarkaimet ja alku- loppuvälilyönnit "
                              "tekstimuotoisista kentistä."),
               vbYesNo) != vbYes)
        return;
    Tiimalasi tiimalasi;
    aja(1314, QStringLiteral("mnuMuokkaaEnterPois_Click"), [&] { PoistaHaamuenterit(istunto); });
}

