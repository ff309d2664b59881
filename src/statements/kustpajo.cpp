#include "statements/kustpajo.h"

#include "common/globals.h"
#include "common/kaksdes.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "journal/istunto.h"
#include "output/tulostustyo.h"
#include "platform/db/lukija.h"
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

#include <QHash>
#include <cmath>

QString KustpaikattomatNimi() { return QStringLiteral("Kustannuspaikattomat"); }

namespace {

// A fresh work database with the journal rows of the chosen serials in
// Viennit (the period attached read through a bound path, one transaction).
std::unique_ptr<Tietokanta> Kokoa(const QString& polku, const QString& tilikausi, int s1, int s2)
{
    if (fe_OnkoTiedosto(polku)) fe_PoistaTiedosto(polku, -1);
    QStringList taulut;
    {
        auto kausi = Tietokanta::Avaa(tilikausi, true);
        for (const QString& t : PaivakirjaTaulut(*kausi)) {
            const int s = PvkSarjaNumero(t);
            if (s >= s1 && s <= s2) taulut << t;
        }
    }
    if (taulut.isEmpty()) throw Virhe(3021, KielelleRuu(QStringLiteral("Tilikaudella ei ole päiväkirjoja.")));
    auto w = Tietokanta::Luo(polku);
    w->Suorita(QStringLiteral("ATTACH DATABASE ? AS kausi"), {tilikausi});
    {
        Tapahtuma t(*w);
        bool eka = true;
        for (const QString& p : taulut) {
            w->Suorita((eka ? QStringLiteral("CREATE TABLE Viennit AS SELECT * FROM kausi.%1")
                            : QStringLiteral("INSERT INTO Viennit SELECT * FROM kausi.%1"))
                           .arg(Lainaa(p)));
            eka = false;
        }
        t.Vahvista();
    }
    w->Suorita(QStringLiteral("DETACH DATABASE kausi"));
    return w;
}

qint64 Sentit(double x) { return std::llround(KaksDes(x) * 100.0); }

}  // namespace

QStringList KustpKaytossa(const QString& tilikausi, int viimeinen)
{
    auto w = Kokoa(gYritysKansio + QStringLiteral("/~kustp.tmp"), tilikausi, 1, viimeinen);
    // Grouped case-blind as the books were kept; the rows without a centre once.
    w->Suorita(QStringLiteral("CREATE TABLE Apu (Kustannuspaikka TEXT)"));
    w->Suorita(QStringLiteral("INSERT INTO Apu SELECT MIN(k) FROM (SELECT COALESCE(TRIM(Kustannuspaikka), '') AS k "
                              "FROM Viennit) GROUP BY k COLLATE SUOMI ORDER BY k COLLATE SUOMI"));
    QStringList paikat;
    Lukija l(*w, QStringLiteral("SELECT Kustannuspaikka FROM Apu ORDER BY rowid"));
    while (l.Seuraava()) paikat << (l.Teksti(0).isEmpty() ? KustpaikattomatNimi() : l.Teksti(0));
    return paikat;
}

bool LaskeKustpLohkot(TpRunko& runko, const QString& tilikausi, const QStringList& paikat, int s1, int s2,
                      TpTaulukko& t)
{
    const int R = runko.R, L = runko.L;
    t.Mitoita(R, int(paikat.size()) * (L - 1));
    auto w = Kokoa(fe_AikaleimaTyontekijakansio() + QStringLiteral("~kustp2.tmp"), tilikausi, s1, s2);
    // The VAT divisor of each account: 1 + rate for "AOB"/"AMB" codes.
    QHash<QString, double> jakajat;
    {
        auto kausi = Tietokanta::Avaa(tilikausi, true);
        QHash<QString, double> kannat;
        if (kausi->OnkoTaulu(QStringLiteral("ALVkannat")))
            for (const QVariantList& r : kausi->Rivit(QStringLiteral("SELECT Koodi, Prosentti FROM ALVkannat")))
                if (!kannat.contains(r[0].toString())) kannat.insert(r[0].toString(), r[1].toDouble());
        for (const QVariantList& r : kausi->Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus FROM Tilikartta"))) {
            const QString koodi = r[1].toString();
            const QString alku = koodi.left(3).toUpper();
            if ((alku == QLatin1String("AOB") || alku == QLatin1String("AMB")) && kannat.contains(koodi.mid(3)))
                jakajat.insert(r[0].toString(), 1 + kannat.value(koodi.mid(3)) / 100.0);
        }
    }
    w->Suorita(QStringLiteral("CREATE TABLE KustViennit AS SELECT * FROM Viennit WHERE 0"));
    for (int k = 0; k < paikat.size(); ++k) {
        const bool ilman = paikat[k].isEmpty() || paikat[k] == KustpaikattomatNimi();
        w->Suorita(QStringLiteral("DELETE FROM KustViennit"));
        if (ilman)
            w->Suorita(QStringLiteral("INSERT INTO KustViennit SELECT * FROM Viennit WHERE TRIM(COALESCE(Tunniste, '')) = '' "
                                      "AND COALESCE(TRIM(Kustannuspaikka), '') = ''"));
        else
            w->Suorita(QStringLiteral("INSERT INTO KustViennit SELECT * FROM Viennit WHERE TRIM(COALESCE(Tunniste, '')) = '' "
                                      "AND TRIM(Kustannuspaikka) = ? COLLATE SUOMI"),
                       {paikat[k].trimmed()});
        // Debit and credit sums per account, each divided and rounded to cents.
        QHash<QString, qint64> summat;
        for (const auto& [puoli, merkki] : {std::pair{QStringLiteral("Debet"), 1}, std::pair{QStringLiteral("Kredit"), -1}}) {
            Lukija l(*w, QStringLiteral("SELECT %1, SUM(Summa) FROM KustViennit GROUP BY %1").arg(puoli));
            while (l.Seuraava()) {
                const QString tili = l.Teksti(0);
                const double d = jakajat.value(tili, 1.0);
                summat[tili] += merkki * Sentit(l.Arvo(1).toDouble() / d);
            }
        }
        std::vector<std::pair<QString, qint64>> lista;
        for (auto i = summat.cbegin(); i != summat.cend(); ++i) lista.emplace_back(i.key(), i.value());
        TpTilit tilit = TpTilit::Summista(lista);
        if (!LaskeTpLuvutMoneenSaraan(runko, t, tilit, R, L, TpLohkonSarake(L, k + 1), 0, 0)) return false;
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
    const bool ok = Suojaa(7253, QStringLiteral("Kustannuspaikka"), QStringLiteral("KustpVertailu"), [&] {
        Tiimalasi tiimalasi;
        TpRunko runko = LueTpRunko(v.runko);
        if (v.tileittain) {
            TpTiliLuettelo tilit;
            tilit.Lisaa(tilikausi);
            runko = TpLaajennaTileittain(runko, tilit);
            TpTarkistaRungonKopio(runko, QStringLiteral("tileittäin"));
        } else {
            TpTarkistaRungonKopio(runko);
        }
        const int n = int(v.paikat.size()), L = runko.L;
        if (L <= 1) {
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
        QStringList nimet;
        std::vector<int> lohkot;
        for (int k = 0; k < n; ++k) {
            const QString p = v.paikat[k];
            const QString otsikko = p == KustpaikattomatNimi() ? p : KustpOtsikko(p);
            o.paikat.push_back({true, otsikko, otsikko});
            nimet << otsikko;
            lohkot.push_back(k + 1);
        }
        if (v.graafit) TpVertailuGraafit(runko, t, R, L, nimet, lohkot, true);
        if (v.kohde == QLatin1String("paperi")) {
            const std::optional<TpAsettelu> a = AsetaKirjoitinYksisarTpVertailuun(n, L);
            if (!a) return;
            TpSivukehys kehys;
            kehys.L = L;
            kehys.B = n;
            kehys.asettelu = *a;
            kehys.otsikot = o;
            TpLukuineenYksisarPaperille(runko, t, R, kehys);
            tulostettu = !Printer().Hylkaa();
            Printer().EndDoc();
            if (Printer().ScaleWidth() >= 23) AsetaTulostusPystysuuntaan();
        } else if (v.kohde == QLatin1String("leiketab")) {
            tulostettu = TpLukuineenYksisarLeikeTab(runko, t, R, L, n, o);
        } else {
            tulostettu = TpLukuineenYksisarLevyTasa(gYritysKansio + QStringLiteral("/~ruutu.txt"), runko, t, R, L, n, o);
        }
    });
    if (!ok) PalautaOsoitin();
    return ok && tulostettu;
}
