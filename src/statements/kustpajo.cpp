/*
 * Computes and outputs statements by cost centre from the journal rows of one period.
 * KustpKaytossa lists the centres to choose from, and KustpVertailu runs a chosen set: it reads
 * the frame, lets LaskeKustpLohkot fill the grid, builds the headings and hands both to paper,
 * clipboard or a work file. Each centre takes L - 1 columns of the grid, and its position in the
 * chosen list decides its block, so headings, graphs and figures must all follow that same order.
 * The run also sets global headings and flags, which are put back when it ends.
 */
#include "statements/kustpajo.h"

#include "common/globals.h"
#include "common/kaksdes.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tiedostot.h"
#include "journal/istunto.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "statements/formGraafi.h"
#include "statements/kustprekisteri.h"
#include "statements/tpasettelu.h"
#include "statements/tpedistys.h"
#include "statements/tpkuluvakausi.h"
#include "statements/tpmoottori.h"
#include "statements/tpsivu.h"
#include "statements/tpteksti.h"
#include "statements/tptila.h"
#include "statements/tptilit.h"
#include "statements/tpvertailuajo.h"
#include "statements/tpyksisar.h"
#include "platform/system/tyotiedostot.h"

#include <QHash>
#include <QMap>
#include <cmath>
#include <string>
#include <unordered_map>

QString KustpaikattomatNimi() { return QStringLiteral("Kustannuspaikattomat"); }

namespace {

// The journal tables of serials s1..s2 of the period.
QStringList Paivakirjat(Tietokanta& kausi, int s1, int s2)
{
    QStringList taulut;
    for (const QString& t : PaivakirjaTaulut(kausi)) {
        const int s = PvkSarjaNumero(t);
        // Both ends are included. A range with s1 above s2 matches nothing and so ends in the same
        // error as a period without journals.
        if (s >= s1 && s <= s2) taulut << t;
    }
    if (taulut.isEmpty()) throw Virhe(virhe::EiNykyistaTietuetta, KielelleRuu(QStringLiteral("Tilikaudella ei ole päiväkirjoja.")));
    return taulut;
}

}  // namespace

QStringList KustpKaytossa(const QString& tilikausi, int viimeinen)
{
    auto kausi = Tietokanta::Avaa(tilikausi, true);
    QStringList taulut;
    for (const QString& t : PaivakirjaTaulut(*kausi))
        if (PvkSarjaNumero(t) <= viimeinen) taulut << t;
    if (taulut.isEmpty()) throw Virhe(virhe::EiNykyistaTietuetta, KielelleRuu(QStringLiteral("Tilikaudella ei ole päiväkirjoja.")));
    // Read per journal with plain text grouping, then merged case-blind as
    // the books were kept (the first spelling met kept) and sorted in the
    // Finnish order; the rows without a centre once, first.
    QMap<QString, QString> loydetyt;   // case-folded → as written
    for (const QString& t : taulut) {
        Lukija l(*kausi, QStringLiteral("SELECT DISTINCT COALESCE(TRIM(Kustannuspaikka), '') COLLATE BINARY FROM %1")
                             .arg(Lainaa(t)));
        while (l.Seuraava()) {
            const QString k = l.Teksti(0);
            // The folded text is only the key. When "Myynti" is met before "MYYNTI", one entry is
            // left and it reads "Myynti".
            if (!loydetyt.contains(k.toCaseFolded())) loydetyt.insert(k.toCaseFolded(), k);
        }
    }
    QStringList paikat = loydetyt.values();
    std::sort(paikat.begin(), paikat.end(), [](const QString& a, const QString& b) { return VertaaSuomi(a, b) < 0; });
    // The name is put in only after sorting; put in earlier, it would be sorted among the centres
    // by its letters instead of staying first.
    if (!paikat.isEmpty() && paikat.first().isEmpty()) paikat.first() = KustpaikattomatNimi();
    return paikat;
}

bool LaskeKustpLohkot(TpRunko& runko, const QString& tilikausi, const QStringList& paikat, int s1, int s2,
                      TpTaulukko& t)
{
    const int R = runko.R, L = runko.L;
    // Three centres with L = 5 need 3 * 4 = 12 columns.
    t.Mitoita(R, int(paikat.size()) * (L - 1));
    auto kausi = Tietokanta::Avaa(tilikausi, true);
    const QStringList taulut = Paivakirjat(*kausi, s1, s2);
    // The VAT divisor of each account: 1 + rate for "AOB"/"AMB" codes.
    QHash<QString, double> jakajat;
    {
        // Rates by their code; when a code occurs twice the first row counts. Without the
        // ALVkannat table this stays empty, so no account gets a divisor and amounts are summed as
        // they are.
        QHash<QString, double> kannat;
        if (kausi->OnkoTaulu(QStringLiteral("ALVkannat")))
            for (const QVariantList& r : kausi->Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat")))
                if (!kannat.contains(r[0].toString())) kannat.insert(r[0].toString(), r[1].toDouble());
        for (const QVariantList& r : kausi->Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus FROM Tilikartta"))) {
            const QString koodi = r[1].toString();
            const QString alku = koodi.left(3).toUpper();
            // The part after the three letters is looked up as the rate code. With a rate of 25
            // for code "1", an account marked "AOB1" gets the divisor 1.25. The three letters
            // match in either case, the rest only as written.
            if ((alku == QLatin1String("AOB") || alku == QLatin1String("AMB")) && kannat.contains(koodi.mid(3)))
                jakajat.insert(r[0].toString(), 1 + kannat.value(koodi.mid(3)) / 100.0);
        }
    }
    // Two grouped sums over every centre at once: per centre and account the
    // debit and the credit, each divided and rounded to cents.
    auto avain = [](const QString& k) { return k.trimmed().toCaseFolded(); };
    QHash<QString, QHash<QString, qint64>> summat;   // centre → account → cents
    // One pass over each journal's rows: debit and credit summed per centre
    // (trimmed) and account; the centres are then merged case-blind and each
    // account's sums divided and rounded to cents.
    auto trim = [](std::string_view v) {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
        return v;
    };
    // The sums are keyed by raw UTF-8 text, so that no QString is made for each journal row.
    // Conversion and case folding wait until there is only one entry per centre and account.
    std::unordered_map<std::string, double> debet, kredit;   // centre + '\x1f' + account
    std::string avainTeksti;
    for (const QString& taulu : taulut) {
        Lukija l(*kausi, QStringLiteral("SELECT Kustannuspaikka, Debet, Kredit, Summa, Tunniste FROM %1").arg(Lainaa(taulu)));
        while (l.Seuraava()) {
            if (!trim(l.Utf8(4)).empty()) continue;   // an automatic row
            const std::string_view kp = trim(l.Utf8(0));
            const double summa = l.Luku(3);
            // The number is the column in the SELECT: 1 is the debit account, 2 the credit
            // account. Each row's amount is thus added twice, once to each side.
            for (const auto& [i, kohde] : {std::pair{1, &debet}, std::pair{2, &kredit}}) {
                avainTeksti.assign(kp);
                // The separator keeps the two parts apart: without it centre "1" with account "23"
                // and centre "12" with account "3" would share one sum.
                avainTeksti += '\x1f';
                avainTeksti += l.Utf8(i);
                (*kohde)[avainTeksti] += summa;
            }
        }
    }
    for (const auto& [lahde, merkki] : {std::pair{&debet, 1}, std::pair{&kredit, -1}})
        for (const auto& [a, summa] : *lahde) {
            const size_t erotin = a.find('\x1f');
            const QString tili = QString::fromUtf8(a.data() + erotin + 1, qsizetype(a.size() - erotin - 1));
            // Debit counts as plus and credit as minus. With the divisor 1.25, a debit sum of
            // 125.00 gives 10000 cents and a credit sum of 25.00 gives -2000, so the account ends
            // at 8000. Each sum is rounded before it is added, so two spellings of one centre are
            // rounded separately.
            summat[avain(QString::fromUtf8(a.data(), qsizetype(erotin)))][tili] +=
                merkki * SentitKaksDes(summa / jakajat.value(tili, 1.0));
        }
    for (int k = 0; k < paikat.size(); ++k) {
        // An empty name and the offered name both lead to the empty key, under which the rows
        // without a centre were summed.
        const bool ilman = paikat[k].isEmpty() || paikat[k] == KustpaikattomatNimi();
        const QHash<QString, qint64> tilit = summat.value(ilman ? QString() : avain(paikat[k]));
        std::vector<std::pair<QString, qint64>> lista;
        for (auto i = tilit.cbegin(); i != tilit.cend(); ++i) lista.emplace_back(i.key(), i.value());
        // A centre without rows gets an empty list and is still computed, so the blocks after it
        // keep their places.
        TpTilit lahde = TpTilit::Summista(lista);
        if (!LaskeTpLuvutMoneenSaraan(runko, t, lahde, R, L, TpLohkonSarake(L, k + 1), 0, 0)) return false;
    }
    return true;
}

bool KustpVertailu(const KustpVertailuValinnat& v, const QString& tilikausi)
{
    // The statement flags of this run are put back on every way out, so a
    // later ordinary statement takes its own headings and balance check.
    TpTilanVahti tila;
    TpEdistysVahti edistys;
    gVainTsl = v.vainTsl ? -1 : 0;
    gVainTslVertailu = v.vainTsl ? -1 : 0;
    const QString yhteensa = gYhteensaSana, sivu = gSivunOtsikko;
    // The two heading texts are put back by a destructor, so this also happens when the run is
    // left early or by an exception.
    struct Palauta {
        QString y, s;
        ~Palauta()
        {
            gYhteensaSana = y;
            gSivunOtsikko = s;
        }
    } palauta{yhteensa, sivu};
    gYhteensaSana = v.yhteensa;
    gSivunOtsikko = v.otsikko;
    bool tulostettu = false;
    // A plain return inside the lambda leaves tulostettu false. The function then gives false even
    // if Suojaa itself reports success.
    const bool ok = Suojaa(7253, QStringLiteral("Kustannuspaikka"), QStringLiteral("KustpVertailu"), [&] {
        Tiimalasi tiimalasi;
        TpRunko runko = LueTpRunko(v.runko);
        if (v.tileittain) {
            TpTiliLuettelo tilit;
            tilit.Lisaa(tilikausi);
            // The expanded frame replaces the one read, so the check and the sizes taken below are
            // those of the expanded frame.
            runko = TpLaajennaTileittain(runko, tilit);
            TpTarkistaRungonKopio(runko, QStringLiteral("tileittäin"));
        } else {
            TpTarkistaRungonKopio(runko);
        }
        const int n = int(v.paikat.size()), L = runko.L;
        // With L at 1 a block would have L - 1 = 0 columns, and there would be nothing to compute
        // or print.
        if (L <= 1) {
            // The pointer is restored before the message, since the hourglass would otherwise stay
            // on while the user reads it.
            PalautaOsoitin();
            MsgBox(KielelleRuu(QStringLiteral("Tilirungossa on vain vähän hierarkiatähtiä!")), vbExclamation);
            return;
        }
        TpTaulukko t;
        AlustaEdistyspalkki(n, runko.R);
        if (!LaskeKustpLohkot(runko, tilikausi, v.paikat, v.kuusta, v.kuuhun, t)) return;
        int R = runko.R;
        TpSarakeotsikot o;
        o.laji = 1;
        o.yksisarainen = true;
        o.vainTsl = v.vainTsl;
        o.taseEnsin = TaseEnsin();
        o.kustpOtsikko = v.kausiOtsikko;
        o.kustannuspaikat = true;
        QStringList nimet;
        std::vector<int> lohkot;
        for (int k = 0; k < n; ++k) {
            const QString p = v.paikat[k];
            // The rows without a centre keep their own name as the heading; for the others the
            // register gives the text, or the code itself when it has none.
            const QString otsikko = p == KustpaikattomatNimi() ? p : KustpOtsikko(p);
            o.paikat.push_back({true, otsikko, otsikko});
            nimet << otsikko;
            // Blocks are numbered from 1, as in LaskeKustpLohkot.
            lohkot.push_back(k + 1);
        }
        if (v.graafit) TpVertailuGraafit(runko, t, R, L, nimet, lohkot, true);
        if (v.kohde == QLatin1String("paperi")) {
            const std::optional<TpAsettelu> a = AsetaKirjoitinYksisarTpVertailuun(n, L);
            // Without a layout nothing is printed and the result stays false; graphs asked for
            // have already been handled by then.
            if (!a) return;
            TpSivukehys kehys;
            kehys.L = L;
            kehys.B = n;
            kehys.asettelu = *a;
            kehys.otsikot = o;
            TpLukuineenYksisarPaperille(runko, t, R, kehys);
            // Whether the job was discarded is asked before EndDoc closes it.
            tulostettu = !Printer().Hylkaa();
            Printer().EndDoc();
            if (Printer().ScaleWidth() >= 23) AsetaTulostusPystysuuntaan();
        } else if (v.kohde == QLatin1String("leiketab")) {
            tulostettu = TpLukuineenYksisarLeikeTab(runko, t, R, L, n, o);
        } else {
            // Any destination other than "paperi" and "leiketab" comes here. The file object is
            // moved to PidaTyotiedosto at the end, so it is not destroyed when this block is left.
            OmaValiaikainen tyo = UusiTyotiedosto(gYritysKansio, QStringLiteral("~ruutu.txt"));
            tulostettu = TpLukuineenYksisarLevyTasa(tyo.Polku(), runko, t, R, L, n, o);
            PidaTyotiedosto(std::move(tyo));
        }
    });
    if (!ok) PalautaOsoitin();
    return ok && tulostettu;
}
