/*
 * Works out the equity figures, account names, dividends and signatory titles of the statement
 * document. The chart is read whole into rows of whole cents, and both the figures and the names
 * are looked up from those rows. The results go into a map of field texts keyed by control name,
 * and the totals are calculated from those texts again, which makes the order of the steps matter.
 * The field list pairs each control with its template variable, and the switch at the end uses it
 * to swap values and variables in the same map.
 */
#include "documents/tpasiakirja.h"

#include "common/luvut.h"
#include "common/sentit.h"
#include "journal/tilinsaldot.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"

#include <cmath>
#include <vector>

namespace {

// One chart row: its number, its name and the sums over the opening pair and
// every month pair (the columns from the seventh on, by position).
struct KarttaRivi {
    // Compared as stored; only the number searched for is trimmed.
    QString numero;
    QString nimi;
    qint64 kredit = 0;  // credit − debit over all pairs
    qint64 avaus = 0;   // Tilinavauskredit − Tilinavausdebet
};

// Counted from zero. A pair is the debit at this index and the credit right after it.
constexpr int kEkaSaldosarake = 6;

// Columns are taken by position from SELECT *, so the table's column order is part of the
// contract: number first, name third, pairs from the seventh. The rows come in no promised order,
// and the callers must not count on one.
std::vector<KarttaRivi> LueKartta(Tietokanta& db)
{
    std::vector<KarttaRivi> rivit;
    Lukija l(db, QStringLiteral("SELECT * FROM Tilikartta"));
    while (l.Seuraava()) {
        KarttaRivi r;
        r.numero = l.Teksti(0);
        r.nimi = l.Teksti(2);
        // Both cells of a pair must exist: with 30 columns the last pair is 28 and 29, and with 31
        // the odd last column is left out.
        for (int c = kEkaSaldosarake; c + 1 < l.Sarakkeita(); c += 2) {
            // Each cell is turned into cents before subtracting, so the sums build up in integers.
            // Debit 100.00 and credit 250.00 give 15000.
            const qint64 ero = SentitKaksDes(SoluEuroina(l.Arvo(c + 1))) - SentitKaksDes(SoluEuroina(l.Arvo(c)));
            // The opening pair is also added to the full sum below, which makes that sum the
            // closing balance.
            if (c == kEkaSaldosarake) r.avaus = ero;
            r.kredit += ero;
        }
        rivit.push_back(std::move(r));
    }
    return rivit;
}

// Gives the first row with the number, or null when there is none. The pointer leads into the
// caller's vector and holds only while that vector lives unchanged.
const KarttaRivi* Etsi(const std::vector<KarttaRivi>& kartta, const QString& numero)
{
    const QString n = numero.trimmed();
    for (const KarttaRivi& r : kartta)
        if (r.numero == n) return &r;
    return nullptr;
}

QString Raha(qint64 sentit) { return SenttiTeksti(sentit); }

// The order is the order in which SeuraavaAsema steps through the titles. The texts hold non-ASCII
// letters and must be read as UTF-8.
const char* const kAsemat[] = {"Toimitusjohtaja", "Hallituksen puheenjohtaja", "Hallituksen jäsen",
                               "Hallituksen varajäsen"};

}  // namespace

const QList<TpAsiakirjanKentta>& TpAsiakirjanKentat()
{
    // Built on the first call and shared after that, so the returned reference stays valid.
    static const QList<TpAsiakirjanKentta> kentat = [] {
        QList<TpAsiakirjanKentta> k;
        auto lisaa = [&](const char* nimi, const char* muuttuja) {
            k.push_back({QString::fromLatin1(nimi), QString::fromUtf8(muuttuja)});
        };
        lisaa("txtTilikausi", "{{Tilikausi}}");
        lisaa("txtTilikausied", "{{TilikausiEd}}");
        lisaa("txtTasePvm", "{{TasePvm}}");
        lisaa("txtTasePvmEd", "{{TasePvmEd}}");
        lisaa("txtTilikAlkaa", "{{TilikausiAlkaa}}");
        lisaa("txtTilikPaattyy", "{{TilikausiPäättyy}}");
        lisaa("txtTpSailytettava", "{{sailytettava_asti}}");
        lisaa("txtTositteetSailytettava", "{{tositeasti}}");
        lisaa("txtLaati", "{{laati}}");
        // Each row makes two fields, this period's and the previous one's: txtOsakepaaomaAlussa
        // with {{Osakepaaoma_alussa}}, and txtOsakepaaomaAlussaEd with {{Osakepaaoma_alussaEd}}.
        const char* const oma[][2] = {{"txtOsakepaaomaAlussa", "Osakepaaoma_alussa"},
                                      {"txtOsakepaaomaLopussa", "Osakepaaoma_lopussa"},
                                      {"txtSidottuOmaPaaomaYhteensa", "Sidottu_OmaPaaoma_Yhteensa"},
                                      {"txtEdellistenTilikausienVoittoAlussa", "Edellisten_Tilikausien_Voitto_Alussa"},
                                      {"txtOsingonjakoTilikaudella", "Osingonjako_tilikaudella"},
                                      {"txtEdellistenTilikausienVoittoLopussa", "Edellisten_Tilikausien_Voitto_Lopussa"},
                                      {"txtTilikaudenVoitto", "Tilikauden_Voitto"},
                                      {"txtVapaaOmaPaaomaYhteensa", "Vapaa_Oma_Paaoma_Yhteensa"},
                                      {"txtOmaPaaomaYhteensa", "Oma_Paaoma_Yhteensa"}};
        for (const auto& o : oma) {
            k.push_back({QString::fromLatin1(o[0]), QStringLiteral("{{%1}}").arg(QLatin1String(o[1]))});
            k.push_back({QString::fromLatin1(o[0]) + QStringLiteral("Ed"), QStringLiteral("{{%1Ed}}").arg(QLatin1String(o[1]))});
        }
        lisaa("txtOsinkoPerOsake", "{{Osingonjako_per_osake}}");
        lisaa("txtOsakkeitaKpl", "{{Osakkeita_kpl}}");
        lisaa("txtOsinkoYhteensa", "{{Osinko_yhteensä}}");
        lisaa("txtNostetavissa", "{{Osinko_nostettavissa}}");
        lisaa("txtAllekirjoitusPaikkaJaAika", "{{PaikkaJaAika}}");
        // Controls are numbered from 0 and variables from 1: txtAllekirjoittaja(0) goes with
        // {{Allekirjoittaja1}}.
        for (int i = 0; i < 8; ++i)
            k.push_back({QStringLiteral("txtAllekirjoittaja(%1)").arg(i), QStringLiteral("{{Allekirjoittaja%1}}").arg(i + 1)});
        for (int i = 0; i < 8; ++i)
            k.push_back({QStringLiteral("txtAllekirjoittajanAsema(%1)").arg(i), QStringLiteral("{{Asema%1}}").arg(i + 1)});
        lisaa("txtTilintarkastuksenPaikkaJaAika", "{{TilintarkastuksenPaikkaJaAika}}");
        lisaa("txtTilintarkastaja", "{{Tilintarkastaja}}");
        lisaa("txtTilintarkastajanPatevyys", "{{Pätevyys}}");
        return k;
    }();
    return kentat;
}

// Picked figures are written first, then totals, each read from fields already set. Example:
// opening profits 10 000, dividends 2 000, profit 3 000 and share capital 2 500 give 8 000 left of
// earlier profits, 11 000 free equity and 13 500 in all.
void PoimiSaldot(Tietokanta& db, const TpSaldotilit& tilit, QMap<QString, QString>& kentat, const QString& paate)
{
    const std::vector<KarttaRivi> kartta = LueKartta(db);
    auto aseta = [&](const char* nimi, qint64 sentit) { kentat[QString::fromLatin1(nimi) + paate] = Raha(sentit); };
    auto arvo = [&](const char* nimi) { return kentat.value(QString::fromLatin1(nimi) + paate); };

    if (const KarttaRivi* r = Etsi(kartta, tilit.osakepaaoma)) {
        aseta("txtOsakepaaomaAlussa", r->avaus);
        aseta("txtOsakepaaomaLopussa", r->kredit);
    }
    if (const KarttaRivi* r = Etsi(kartta, tilit.edTulos)) aseta("txtEdellistenTilikausienVoittoAlussa", r->avaus);
    // Dividends are booked in debit, so credit minus debit is negative; the sign is turned to show
    // 2 000 rather than -2 000.
    if (const KarttaRivi* r = Etsi(kartta, tilit.osingonjako)) aseta("txtOsingonjakoTilikaudella", -r->kredit);
    // The profit: every account after the last balance-sheet account in text
    // order ("3000" and "400" after "2999", "10000" before it).
    const QString suurin = tilit.suurinTase.trimmed();
    // Credit minus debit, so a profit is positive and a loss negative. Unlike the picked figures,
    // this field is written on every call.
    qint64 voitto = 0;
    for (const KarttaRivi& r : kartta)
        if (QString::compare(r.numero, suurin) > 0) voitto += r.kredit;
    aseta("txtTilikaudenVoitto", voitto);

    kentat[QStringLiteral("txtSidottuOmaPaaomaYhteensa") + paate] = arvo("txtOsakepaaomaLopussa");
    // The dividend field holds a positive amount and is therefore subtracted.
    const qint64 voittoLopussa =
        Sentit_fe_KaksDes(fe_yleisval(arvo("txtEdellistenTilikausienVoittoAlussa"))) - Sentit_fe_KaksDes(fe_yleisval(arvo("txtOsingonjakoTilikaudella")));
    aseta("txtEdellistenTilikausienVoittoLopussa", voittoLopussa);
    const qint64 vapaa = Sentit_fe_KaksDes(fe_yleisval(arvo("txtEdellistenTilikausienVoittoLopussa"))) + Sentit_fe_KaksDes(fe_yleisval(arvo("txtTilikaudenVoitto")));
    aseta("txtVapaaOmaPaaomaYhteensa", vapaa);
    aseta("txtOmaPaaomaYhteensa",
          Sentit_fe_KaksDes(fe_yleisval(arvo("txtVapaaOmaPaaomaYhteensa"))) + Sentit_fe_KaksDes(fe_yleisval(arvo("txtSidottuOmaPaaomaYhteensa"))));
}

TpTilienNimet PoimiTilienNimet(Tietokanta& db, const TpSaldotilit& tilit)
{
    const std::vector<KarttaRivi> kartta = LueKartta(db);
    const QString puuttuu = QStringLiteral("(tiliä ei löytynyt tilikartasta)");
    auto nimi = [&](const QString& numero) {
        const KarttaRivi* r = Etsi(kartta, numero);
        return r ? r->nimi : puuttuu;
    };
    TpTilienNimet n{nimi(tilit.osakepaaoma), nimi(tilit.edTulos), nimi(tilit.osingonjako), std::nullopt};
    const QString suurin = tilit.suurinTase.trimmed();
    if (const KarttaRivi* r = Etsi(kartta, suurin)) {
        n.suurinTase = r->nimi;
        return n;
    }
    // The nearest numbers on both sides in text order, found in one pass over unsorted rows. With
    // limit 2999 and accounts 2000, 2021, 3000 and 400, these are 2021 and 3000, as "400" sorts
    // after "3000".
    const KarttaRivi* alempi = nullptr;
    const KarttaRivi* ylempi = nullptr;
    for (const KarttaRivi& r : kartta) {
        const int c = QString::compare(r.numero, suurin);
        if (c < 0 && (!alempi || QString::compare(r.numero, alempi->numero) > 0)) alempi = &r;
        if (c > 0 && (!ylempi || QString::compare(r.numero, ylempi->numero) < 0)) ylempi = &r;
    }
    QStringList osat;
    if (alempi) osat << QStringLiteral("edellinen tili ") + alempi->numero + QLatin1Char(' ') + alempi->nimi;
    if (ylempi) osat << QStringLiteral("seuraava tili ") + ylempi->numero + QLatin1Char(' ') + ylempi->nimi;
    // No row can equal the limit here, so both neighbours are missing only when the chart is
    // empty.
    if (!osat.isEmpty()) n.suurinTase = osat.join(QStringLiteral(", "));
    return n;
}

std::optional<QString> OsinkoPerOsake(const QString& yhteensa, const QString& kpl)
{
    const double n = fe_yleisval(kpl);
    // Keeps a zero count out of the division. A total of 1 000 over 400 shares gives 2.5 each.
    if (n < 1) return std::nullopt;
    return RahaTekstiRyhmiteltyna(fe_yleisval(yhteensa) / n);
}

QString OsinkoYhteensa(const QString& perOsake, const QString& kpl)
{
    // No lower limit for the count here, unlike in the division above.
    return RahaTekstiRyhmiteltyna(fe_yleisval(perOsake) * fe_yleisval(kpl));
}

QString SeuraavaAsema(const QString& asema)
{
    if (asema.isEmpty()) return QString::fromUtf8(kAsemat[0]);
    // Only an exact match moves on. The last title gives an empty text, from which the next call
    // starts the round again.
    for (int i = 0; i < 4; ++i)
        if (asema == QString::fromUtf8(kAsemat[i])) return i < 3 ? QString::fromUtf8(kAsemat[i + 1]) : QString();
    return asema;
}

// The caller must keep the same `talteen` and `tila` between calls, since the way back rests on
// both. `tila` is expected to be 0 or 1.
void VaihdaArvotJaMuuttujat(QMap<QString, QString>& kentat, QMap<QString, QString>& talteen, int& tila)
{
    const QString otsikko = QStringLiteral("lblTpAllekirjoittajat");
    if (tila == 0) {
        talteen.clear();
        for (const TpAsiakirjanKentta& k : TpAsiakirjanKentat()) {
            // Fields the caller does not have are neither saved nor added to the map.
            if (!kentat.contains(k.nimi)) continue;
            talteen[k.nimi] = kentat.value(k.nimi);
            kentat[k.nimi] = k.muuttuja;
        }
        if (kentat.contains(otsikko)) {
            // Saved before the variable is appended, so repeated switching does not pile up copies
            // of it.
            talteen[otsikko] = kentat.value(otsikko);
            kentat[otsikko] = kentat.value(otsikko) + QStringLiteral("    {{allekirjoitukset}}");
        }
    } else {
        // Puts back the saved texts over whatever the fields hold now, so edits made while the
        // variables were showing are lost.
        for (auto i = talteen.cbegin(); i != talteen.cend(); ++i)
            if (kentat.contains(i.key())) kentat[i.key()] = i.value();
        talteen.clear();
    }
    tila = 1 - tila;
}
