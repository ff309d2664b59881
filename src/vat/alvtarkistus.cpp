/*
 * Works out the VAT that the month's account balances imply and sets it beside the VAT actually
 * posted, as text cells in two global tables. Kotimaan and Yhteiso each empty their table, load
 * the rates, the coded accounts and the month balances once, and take the posted VAT of their VAT
 * accounts from one call of kirjatut. The functions at the end wrap them for callers, and
 * KirjattuALV asks kirjatut about a single account. Sums are carried in whole cents except the
 * computed domestic VAT. A table keeps its rows until the next run, so it must be filled before a
 * writer reads it.
 */
#include "vat/alvtarkistus.h"

#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/vuorovaikutus.h"
#include "vat/alvapu.h"
#include "vat/alvkannat.h"
#include "vat/alvsaldot.h"
#include "vat/alvtunnushistoria.h"

#include <QHash>
#include <QSet>
#include <cmath>

// The column counts are fixed here; the cell numbers written below and the column positions of the
// writers depend on them.
AlvTekstitaulu gKotimaanRivit(5);
AlvTekstitaulu gYhteisoRivit(8);

// Each new row gets its full set of empty cells at once, because Solu indexes without a bounds
// check. The result is the number of the last row, so a block of n rows starts at the result minus
// n plus 1: Uusi(16) on a table of 10 rows returns 26 and the block begins at row 11.
int AlvTekstitaulu::Uusi(int n)
{
    for (int i = 0; i < n; ++i) rivit_.emplace_back(sarakkeita_);
    return Rivit();
}

namespace {

QString P(const QString& t) { return KielellePap(t); }
QString raha(double x) { return AlvRahaMuoto(x); }
QString rahaS(qint64 sentit) { return AlvRahaMuoto(double(sentit) / 100.0); }

// Throws when no journal is open, before a query can be built on its table name.
QString avoinTaulu(Kirjanpitoistunto& istunto)
{
    if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
    return istunto.PvkTaulu();
}

// The posted VAT of several accounts in one read of the journal.
QHash<QString, double> kirjatut(Kirjanpitoistunto& istunto, const QStringList& tilit)
{
    // The result is keyed by trimmed account number, so callers trim before they look one up. The
    // sign is that of the settlement entry: positive for sales VAT that is debited away, negative
    // for purchase VAT that is credited away. Callers turn the latter round.
    QHash<QString, double> tulos;
    if (tilit.isEmpty()) return tulos;
    Tietokanta& db = istunto.db();
    const QString taulu = avoinTaulu(istunto);
    QSet<QString> joukko;
    for (const QString& t : tilit) joukko.insert(t.trimmed());
    QStringList paikat;
    QVariantList arvot;
    for (const QString& t : joukko) {
        paikat << QStringLiteral("?");
        arvot << t;
    }
    const QString lista = paikat.join(QLatin1Char(','));
    // One settlement row anywhere in the journal decides the method for all the accounts asked,
    // also for those that the settlement does not name.
    const bool tilitetty =
        !db.Arvo(QStringLiteral("SELECT 1 FROM %1 WHERE Tunniste = 'l' COLLATE NOCASE LIMIT 1").arg(Lainaa(taulu))).isNull();
    const QString ehto = tilitetty ? QStringLiteral("Tunniste = 'l' COLLATE NOCASE")
                                   : QStringLiteral("(Tunniste IS NULL OR TRIM(Tunniste) = '')");
    // The account list stands twice in the query, once for each side of the entry, so its values
    // must be bound twice.
    QVariantList kaikki = arvot;
    kaikki << arvot;
    // Signed cents of each account's rows in the journal's order.
    QHash<QString, std::vector<qint64>> rivit;
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT TRIM(IFNULL(Debet, '')), TRIM(IFNULL(Kredit, '')), Summa FROM %1 "
                                                         "WHERE %2 AND (TRIM(IFNULL(Debet, '')) IN (%3) OR "
                                                         "TRIM(IFNULL(Kredit, '')) IN (%3)) ORDER BY %4")
                                              .arg(Lainaa(taulu), ehto, lista, Lainaa(kRivijarjestys)),
                                          kaikki)) {
        // Debits count as plus and credits as minus, which is what lets the sum below show whether
        // an account has been cleared.
        const qint64 s = SentitSuoraan(SoluEuroina(r[2]));
        const QString d = r[0].toString(), k = r[1].toString();
        if (joukko.contains(d)) rivit[d].push_back(s);
        else rivit[k].push_back(-s);
    }
    // The month columns serve only the unsettled case, so a settled journal saves the read of the
    // chart.
    const auto kk = tilitetty ? QHash<QString, alvsaldot::KuukausiSentit>() : alvsaldot::KuukausiSaldot(db, taulu);
    for (const QString& t : joukko) {
        const std::vector<qint64>& l = rivit[t];
        if (tilitetty) {
            // The rows came in the journal's order, so the last one is the latest settlement row.
            tulos[t] = l.empty() ? 0.0 : double(l.back()) / 100.0;
            continue;
        }
        // The last row is taken as the clearing entry only if the earlier rows leave a balance and
        // it brings that to zero. Credits of 100.00 and 50.00 followed by a debit of 150.00 give e
        // = -15000 and viimeinen = 15000, so the result is 150.00, although the account now stands
        // at zero. A single row leaves e at 0 and falls through to the month balance.
        qint64 e = 0;
        for (size_t i = 0; i + 1 < l.size(); ++i) e += l[i];
        const qint64 viimeinen = l.empty() ? 0 : l.back();
        if (e != 0 && e + viimeinen == 0) {
            tulos[t] = double(viimeinen) / 100.0;
        } else {
            const auto i = kk.constFind(t);
            // Without a clearing entry the month's credit minus debit gives the same sign: the
            // credits of 100.00 and 50.00 alone also read 150.00. An account that the chart lacks
            // reads 0.
            tulos[t] = i == kk.cend() ? 0.0 : double(i->kredit - i->debet) / 100.0;
        }
    }
    return tulos;
}

// The rate is shown as the per cent of its row ("13,5" for code 135), the
// code itself only where the row has no per cent.
QString kannanOtsikko(const AlvKanta& kanta)
{
    const QString k = kanta.koodi.isNull() ? QString() : kanta.koodi.toString();
    // The general rates are recognised by their code alone. Any code not listed here or in the
    // next test is headed as a reduced rate, so a new general rate has to be added.
    if (k == QStringLiteral("22") || k == QStringLiteral("23") || k == QStringLiteral("24"))
        return P(QStringLiteral("YLEINEN VEROKANTA %1%").arg(k));
    if (k == QStringLiteral("255")) return P(QStringLiteral("YLEINEN VEROKANTA 25,5%"));
    const QString pros = k.isEmpty() || kanta.prosentti.isNull() ? k : LukuDesimaalein(kanta.prosentti.toDouble(), 0, 2);
    return P(QStringLiteral("ALEMPI ")) + pros + P(QStringLiteral("% VEROKANTA"));
}

// One family of reverse-charge purchases in the second table. The first five codes sort the
// purchase accounts: eiKantaa has no known rate, molemmat has VAT both payable and deductible,
// suoritettava has VAT payable only, and veroton has none. Of these, molemmat and suoritettava are
// completed with the rate's code. sTili and vTili are the codes of the accounts holding the posted
// payable and deductible VAT. The remaining texts label the summary lines or stand in for a
// missing VAT account.
struct Ostoperhe {
    const char* otsikko;
    const char* eiKantaa;
    const char* molemmat;
    const char* suoritettava;
    const char* veroton;
    const char* sTili;
    const char* vTili;
    const char* yhteensa;
    const char* kirjattuS;
    const char* kirjattuV;
    const char* netto;
    const char* puuttuuS;
    const char* puuttuuV;
};

// The entries are filled by position, so their order must follow the fields of Ostoperhe. The
// order of the families is the order of the blocks in the table.
const Ostoperhe kOstoperheet[] = {
    {"TAVARAOSTOT MUISTA EU-MAISTA", "YHM", "YHV", "YHS", "YHE", "YS", "YV", "EU-tavaraostotileille kirjattu yhteensä",
     "EU-tavaraostoista kirjattu suoritettava vero", "EU-tavaraostoista kirjattu vähennettävä vero",
     "EU-tavaraostojen määrä ilman veron osuutta", "YS-koodattua tiliä ei kartassa!", "YV-koodattua tiliä ei kartassa!"},
    {"PALVELUOSTOT MUISTA EU-MAISTA", "PHM", "PHV", "PHS", "PHE", "PS", "PV", "EU-palveluostotileille kirjattu yhteensä",
     "EU-palveluostoista kirjattu suoritettava vero", "EU-palveluostoista kirjattu vähennettävä vero",
     "EU-palveluostojen määrä ilman veron osuutta", "PS-koodattua tiliä ei kartassa!", "PV-koodattua tiliä ei kartassa!"},
    {"TAVAROIDEN MAAHANTUONTI", "TUM", "TUV", "TUS", "TUE", "TS", "TV", "Maahantuonnin tileille kirjattu yhteensä",
     "Maahantuonneista kirjattu suoritettava vero", "Maahantuonneista kirjattu vähennettävä vero",
     "Maahantuontien määrä ilman veron osuutta", "TS-koodattua tiliä ei kartassa!", "TV-koodattua tiliä ei kartassa!"},
    {"RAKENTAMISPALVELUN OSTOT", "RHM", "RHV", "RHS", "RHE", "RS", "RV",
     "Rakentamispalvelun ostotileille kirjattu yhteensä", "Rakentamispalvelun ostoista kirjattu suoritettava vero",
     "Rakentamispalvelun ostoista kirjattu vähennettävä vero", "Rakentamispalvelun ostojen määrä ilman veron osuutta",
     "RS-koodattua tiliä ei kartassa!", "RV-koodattua tiliä ei kartassa!"},
};

// Codes whose accounts are only listed and summed, with no VAT computed, in the order of their
// blocks.
const std::pair<const char*, const char*> kVerottomat[] = {
    {"MU", "MYYNTI YHTEISÖN ULKOPUOLELLE JA ERÄÄT MUUT LUOVUTUKSET"},
    {"NO", "0-VEROKANNAN ALAINEN MYYNTI"},
    {"VM", "VEROTON MYYNTI"},
    {"YM", "EU-TAVARAMYYNNIT"},
    {"PM", "EU-PALVELUMYYNNIT"},
    {"RM", "RAKENTAMISPALVELUN MYYNNIT"},
};

// The tables above hold Finnish letters in UTF-8; read as Latin-1, each of them would turn into
// two wrong characters.
QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QString alvtarkistus::Etumerkilla(const QString& merkki, double summa)
{
    // Replacing the blank keeps the text's length, so the amount stays in line with the others: "
    // 12.00" with "-" becomes "-12.00". The test for an empty text protects the access to its
    // first character.
    const QString t = AlvRahaMuoto(summa);
    return !t.isEmpty() && t[0] == QLatin1Char(' ') ? merkki + t.mid(1) : merkki + t;
}

void alvtarkistus::Kotimaan(Kirjanpitoistunto& istunto)
{
    AlvTekstitaulu& t = gKotimaanRivit;
    // Emptied before anything can throw, so a failed run does not leave the previous month's rows
    // behind.
    t.Tyhjenna();
    Tietokanta& db = istunto.db();
    const QString taulu = avoinTaulu(istunto);
    alvkannat::Alusta(db);
    const std::vector<AlvKanta> kannat = alvkannat::Lue(db);
    const std::vector<AlvTili> tilit = AlvTilitPaivakirjassa(db, taulu);
    const auto kk = alvsaldot::KuukausiSaldot(db, taulu);
    const auto koodi = [](const AlvKanta& k) { return k.koodi.isNull() ? QString() : k.koodi.toString(); };

    // The VAT accounts of every rate, their posted VAT read in one pass.
    QStringList alvTilit;
    // Only the first account of each code is asked for, and the lookup further down picks the
    // first one again, so the two choices must stay alike.
    for (const AlvKanta& k : kannat)
        for (const char* e : {"MA", "OA"})
            if (const auto l = TilitKoodilla(tilit, QString::fromLatin1(e) + koodi(k)); !l.empty()) alvTilit << l.front()->numero;
    const QHash<QString, double> kirjattu = kirjatut(istunto, alvTilit);

    // The first round writes the sales half and the second the purchase half; only the codes, the
    // texts and the signs differ.
    for (const bool myynti : {true, false}) {
        t.Solu(t.Uusi(), 1) = P(myynti ? QStringLiteral("KOTIMAAN MYYNNIN VEROT") : QStringLiteral("KOTIMAAN VÄHENNETTÄVÄT VEROT"));
        t.Uusi();
        qint64 perusteet = 0, kirjatutYht = 0;
        double verot = 0;
        for (const AlvKanta& kanta : kannat) {
            const QString k = koodi(kanta);
            const double p = kanta.prosentti.isNull() ? 0.0 : kanta.prosentti.toDouble();
            const QString b = (myynti ? QStringLiteral("AMB") : QStringLiteral("AOB")) + k;
            const QString n = (myynti ? QStringLiteral("AMN") : QStringLiteral("AON")) + k;
            qint64 kannanPeruste = 0;
            double kannanVero = 0;
            bool otsikko = false;
            for (const AlvTili& tili : tilit) {
                if (tili.tunnus != b && tili.tunnus != n) continue;
                const auto s = kk.value(tili.numero.trimmed());
                // The sides are swapped between the halves so that ordinary sales and ordinary
                // purchases both give a positive base.
                const qint64 peruste = myynti ? s.kredit - s.debet : s.debet - s.kredit;
                if (peruste == 0) continue;
                // The heading waits for the first account with a balance, so a rate without
                // movement takes no rows at all.
                if (!otsikko) {
                    const int r = t.Uusi();
                    t.Solu(r, 2) = kannanOtsikko(kanta);
                    t.Solu(r, 4) = P(QStringLiteral("VERON PERUSTE"));
                    t.Solu(r, 5) = P(QStringLiteral("LASKENN.VERO"));
                    otsikko = true;
                }
                // Left unrounded on purpose of the sums: two accounts with a base of 0.10 at 24
                // per cent give 0.024 each, and the total carries 0.048, not 0.02 + 0.02. The
                // printed total can therefore differ by a cent from the printed lines.
                const double vero = double(peruste) / 100.0 * p / 100.0;
                const int r = t.Uusi();
                t.Solu(r, 3) = tili.numero + QStringLiteral("  ") + tili.nimi;
                t.Solu(r, 4) = rahaS(peruste);
                t.Solu(r, 5) = raha(vero);
                kannanPeruste += peruste;
                kannanVero += vero;
            }
            // A rate without balances ends here, so a missing VAT account is reported only for a
            // rate that is in use this month.
            if (!otsikko) continue;
            int r = t.Uusi();
            t.Solu(r, 4) = t.Solu(r, 5) = QStringLiteral("---");
            r = t.Uusi();
            t.Solu(r, 4) = rahaS(kannanPeruste);
            t.Solu(r, 5) = raha(kannanVero);
            r = t.Uusi();
            t.Solu(r, 4) = P(QStringLiteral("KIRJATTU VERO:"));
            const QString alvKoodi = (myynti ? QStringLiteral("MA") : QStringLiteral("OA")) + k;
            const auto alvTili = TilitKoodilla(tilit, alvKoodi);
            if (alvTili.empty()) {
                // The rate is added outside the translated pieces, so one translation serves every
                // rate.
                MsgBox(KielelleRuu(QStringLiteral("Koodilla '") + alvKoodi.left(2)) + k + KielelleRuu(QStringLiteral("' oleva tili puuttuu!")),
                       vbExclamation + vbOKOnly);
                t.Solu(r, 5) = P(QStringLiteral("TILI PUUTTUU!!!"));
            } else {
                // Purchase VAT comes from kirjatut as negative and is turned round: a month debit
                // of 60.00 reads -60.00 there and is shown as 60.00.
                const double v = kirjattu.value(alvTili.front()->numero.trimmed());
                const qint64 sentit = SentitSuoraan(myynti ? v : -v);
                t.Solu(r, 5) = rahaS(sentit);
                kirjatutYht += sentit;
            }
            t.Uusi();
            perusteet += kannanPeruste;
            verot += kannanVero;
        }
        const QString kumpi = myynti ? QStringLiteral("myynnin") : QStringLiteral("hankintojen");
        const std::pair<QString, QString> summat[] = {
            {QStringLiteral("Kotimaan %1 veron perusteet yhteensä").arg(kumpi), rahaS(perusteet)},
            {QStringLiteral("Kotimaan %1 laskennalliset verot yhteensä").arg(kumpi), raha(verot)},
            {QStringLiteral("Kotimaan %1 kirjatut verot yhteensä").arg(kumpi), rahaS(kirjatutYht)},
        };
        // The half's totals all go to the last column, the bases included, unlike the bases of the
        // single rates in column 4.
        for (const auto& [selite, summa] : summat) {
            const int r = t.Uusi();
            t.Solu(r, 1) = P(selite);
            t.Solu(r, 5) = summa;
        }
        // Two empty rows separate the sales half from the purchase half.
        if (myynti) t.Uusi(2);
    }
}

void alvtarkistus::Yhteiso(Kirjanpitoistunto& istunto)
{
    AlvTekstitaulu& t = gYhteisoRivit;
    t.Tyhjenna();
    Tietokanta& db = istunto.db();
    const QString taulu = avoinTaulu(istunto);
    alvkannat::Alusta(db);
    const std::vector<AlvKanta> kannat = alvkannat::Lue(db);
    const std::vector<AlvTili> tilit = AlvTilitPaivakirjassa(db, taulu);
    const auto kk = alvsaldot::KuukausiSaldot(db, taulu);
    // Gives null when no account carries the code; the summary then shows the family's
    // missing-account text and counts the posted VAT as 0.
    const auto ensimmainen = [&](const char* tunnus) -> const AlvTili* {
        const auto l = TilitKoodilla(tilit, QString::fromLatin1(tunnus), false);
        return l.empty() ? nullptr : l.front();
    };
    QStringList alvTilit;
    for (const Ostoperhe& o : kOstoperheet)
        for (const char* c : {o.sTili, o.vTili})
            if (const AlvTili* a = ensimmainen(c)) alvTilit << a->numero;
    const QHash<QString, double> kirjattu = kirjatut(istunto, alvTilit);
    // Debit minus credit in cents for all blocks of this table, so purchases are positive, while
    // turnover booked on the credit side comes out negative in the VAT-free blocks.
    const auto saldo = [&](const AlvTili& a) {
        const auto s = kk.value(a.numero.trimmed());
        return s.debet - s.kredit;
    };
    // Fills the cells common to all account lines and returns the row, so that the caller can add
    // the per cent and the VAT columns. The VAT-free blocks leave those empty.
    const auto tiliRivi = [&](const AlvTili& a, qint64 b) {
        const int r = t.Uusi();
        t.Solu(r, 1) = a.numero;
        t.Solu(r, 2) = a.nimi;
        t.Solu(r, 3) = a.tunnus;
        t.Solu(r, 5) = rahaS(b);
        return r;
    };

    for (const Ostoperhe& o : kOstoperheet) {
        // Of the six new rows the first two stay empty as a gap; the last four take the title, a
        // rule, the column headings and another rule.
        int r = t.Uusi(6);
        t.Solu(r - 3, 1) = P(U(o.otsikko));
        t.Solu(r - 2, 1) = QStringLiteral("---");
        const QStringList otsikot = {QStringLiteral("Tilinro"), QStringLiteral("Tili"), QStringLiteral("ALV-Koodi"),
                                     QStringLiteral("ALV%"), QStringLiteral("Saldo ") + fe_Rahayksikko(),
                                     QStringLiteral("Lask.suor.vero"), QStringLiteral("Lask.väh.vero"),
                                     QStringLiteral("Lask.v.peruste")};
        // The balance heading is put together here so that the currency unit stays outside the
        // translated text.
        for (int c = 0; c < 8; ++c) t.Solu(r - 1, c + 1) = c == 4 ? P(QStringLiteral("Saldo")) + QStringLiteral(" ") + fe_Rahayksikko() : P(otsikot[c]);
        t.Solu(r, 1) = QStringLiteral("---");
        qint64 saldot = 0, suoritettavat = 0, vahennettavat = 0, perusteet = 0;
        const auto tilitKoodilla = [&](const QString& koodi) { return TilitKoodilla(tilit, koodi, false); };
        // Without a rate neither VAT nor base can be computed, so these balances enter only the
        // balance total. The computed totals of the family then cover less than its accounts hold.
        for (const AlvTili* a : tilitKoodilla(U(o.eiKantaa))) {
            const qint64 b = saldo(*a);
            if (b == 0) continue;
            const int rr = tiliRivi(*a, b);
            for (int c : {4, 6, 7, 8}) t.Solu(rr, c) = P(QStringLiteral("Ei tiedossa"));
            saldot += b;
        }
        // All rates of the deductible accounts come first, then all rates of those with payable
        // VAT only.
        for (const bool molemmat : {true, false}) {
            for (const AlvKanta& kanta : kannat) {
                const QString k = kanta.koodi.isNull() ? QString() : kanta.koodi.toString();
                const double p = kanta.prosentti.isNull() ? 0.0 : kanta.prosentti.toDouble();
                for (const AlvTili* a : tilitKoodilla(U(molemmat ? o.molemmat : o.suoritettava) + k)) {
                    const qint64 b = saldo(*a);
                    if (b == 0) continue;
                    const int rr = tiliRivi(*a, b);
                    t.Solu(rr, 4) = AlvLuku(p) + QStringLiteral("%");
                    const double bb = double(b) / 100.0;
                    const qint64 s = molemmat ? ProsenttiSentteina(bb, p) : VeronOsuusSentteina(bb, p);
                    const qint64 v = molemmat ? s : 0;
                    // With deductible VAT s and v cancel out and the base is the balance itself:
                    // 100.00 with VAT of 24.00 stays 100.00. With payable VAT only, the VAT is
                    // part of the cost on the account: 124.00 less 24.00 leaves 100.00.
                    const qint64 peruste = b - s + v;
                    t.Solu(rr, 6) = rahaS(s);
                    t.Solu(rr, 7) = molemmat ? rahaS(v) : P(QStringLiteral("Ei oikeuta"));
                    t.Solu(rr, 8) = rahaS(peruste);
                    saldot += b;
                    suoritettavat += s;
                    vahennettavat += v;
                    perusteet += peruste;
                }
            }
        }
        // Accounts without VAT count in full towards both the balance and the base.
        for (const AlvTili* a : tilitKoodilla(U(o.veroton))) {
            const qint64 b = saldo(*a);
            if (b == 0) continue;
            const int rr = tiliRivi(*a, b);
            t.Solu(rr, 4) = P(QStringLiteral("veroton"));
            t.Solu(rr, 6) = P(QStringLiteral("Ei velvoita"));
            t.Solu(rr, 7) = P(QStringLiteral("Ei oikeuta"));
            t.Solu(rr, 8) = rahaS(b);
            saldot += b;
            perusteet += b;
        }
        const AlvTili* sa = ensimmainen(o.sTili);
        const AlvTili* va = ensimmainen(o.vTili);
        // Posted payable VAT is positive as kirjatut gives it; deductible VAT is negated so that
        // both compare directly with the computed sums.
        const qint64 P_ = sa ? SentitSuoraan(kirjattu.value(sa->numero.trimmed())) : 0;
        const qint64 D = va ? -SentitSuoraan(kirjattu.value(va->numero.trimmed())) : 0;
        const QString sNimi = sa ? sa->numero + QStringLiteral("  ") + sa->nimi : P(U(o.puuttuuS));
        const QString vNimi = va ? va->numero + QStringLiteral("  ") + va->nimi : P(U(o.puuttuuV));

        // The summary takes 16 rows at once and R addresses them from 1 within the block. Rows 7
        // and 12 are not written and stay empty as gaps.
        const int r1 = t.Uusi(16) - 15;
        const auto R = [&](int i, int c) -> QString& { return t.Solu(r1 + i - 1, c); };
        for (int c = 5; c <= 8; ++c) R(1, c) = QStringLiteral("---");
        R(2, 2) = P(U(o.yhteensa));
        R(2, 5) = rahaS(saldot);
        R(2, 6) = rahaS(suoritettavat);
        R(2, 7) = rahaS(vahennettavat);
        R(2, 8) = rahaS(perusteet);
        R(3, 2) = P(U(o.kirjattuS));
        // The signs shown here and on the next line are those with which the amounts enter the net
        // figure in row 6.
        R(3, 5) = alvtarkistus::Etumerkilla(QStringLiteral("-"), double(P_) / 100.0);
        R(4, 2) = P(U(o.kirjattuV));
        R(4, 5) = alvtarkistus::Etumerkilla(QStringLiteral("+"), double(D) / 100.0);
        R(5, 5) = QStringLiteral("---");
        R(6, 2) = P(U(o.netto));
        // Purchases of 100.00 with 24.00 both payable and deducted give 100.00 - 24.00 + 24.00 =
        // 100.00; purchases of 124.00 with 24.00 only payable give 100.00 as well.
        R(6, 5) = rahaS(saldot - P_ + D);
        R(8, 2) = P(QStringLiteral("Laskennallinen suoritettava vero"));
        R(8, 6) = rahaS(suoritettavat);
        R(9, 2) = P(QStringLiteral("Kirjattu suoritettava vero ")) + sNimi;
        R(9, 6) = rahaS(P_);
        R(10, 6) = QStringLiteral("---");
        // The same warning serves both comparisons. A difference of a single cent brings it up,
        // and the amount is computed minus posted: 24.00 against 20.00 posted shows 4.00.
        const QString huom = P(QStringLiteral("HUOM: LASKENNALLINEN JA KIRJATTU VERO EIVÄT TÄSMÄÄ, EROTUS"));
        R(11, 2) = suoritettavat - P_ != 0 ? huom : P(QStringLiteral("OK, LASKENNALLINEN JA KIRJATTU SUORITETTAVA VERO TÄSMÄÄVÄT"));
        R(11, 6) = rahaS(suoritettavat - P_);
        R(13, 2) = P(QStringLiteral("Laskennallinen vähennettävä vero"));
        R(13, 7) = rahaS(vahennettavat);
        R(14, 2) = P(QStringLiteral("Kirjattu vähennettävä vero ")) + vNimi;
        R(14, 7) = rahaS(D);
        R(15, 7) = QStringLiteral("---");
        R(16, 2) = vahennettavat - D != 0 ? huom : P(QStringLiteral("OK, LASKENNALLINEN JA KIRJATTU VÄHENNETTÄVÄ VERO TÄSMÄÄVÄT"));
        R(16, 7) = rahaS(vahennettavat - D);
    }

    bool ensimmainenPerhe = true;
    for (const auto& [koodi, otsikko] : kVerottomat) {
        // The heading goes to the last of the new rows, which leaves two empty rows before the
        // first block and one before each later block.
        const int r = t.Uusi(ensimmainenPerhe ? 3 : 2);
        ensimmainenPerhe = false;
        t.Solu(r, 1) = P(U(otsikko));
        qint64 summa = 0;
        for (const AlvTili* a : TilitKoodilla(tilit, QString::fromLatin1(koodi), false)) {
            const qint64 b = saldo(*a);
            if (b == 0) continue;
            tiliRivi(*a, b);
            summa += b;
        }
        // The rule and the sum are written also when no account had a balance, so each code has
        // its block with at least 0 as the sum.
        int rr = t.Uusi();
        t.Solu(rr, 5) = QStringLiteral("---");
        rr = t.Uusi();
        t.Solu(rr, 5) = rahaS(summa);
    }
}

void TuotaKotimaanTekstitJaLuvut(Kirjanpitoistunto& istunto)
{
    Suojaa(287, QString(), QStringLiteral("TuotaKotimaanTekstitJaLuvut"), [&] { alvtarkistus::Kotimaan(istunto); });
}

void TuotaYhteisoTekstitJaLuvut(Kirjanpitoistunto& istunto)
{
    Suojaa(288, QString(), QStringLiteral("TuotaYhteisoTekstitJaLuvut"), [&] { alvtarkistus::Yhteiso(istunto); });
}

double KirjattuALV(Kirjanpitoistunto& istunto, const QString& tili)
{
    double tulos = 0;
    // The number is trimmed for the lookup because kirjatut trims its keys; the result stays 0 if
    // the read throws.
    Suojaa(298, QString(), QStringLiteral("KirjattuALV"), [&] { tulos = kirjatut(istunto, {tili}).value(tili.trimmed()); });
    return tulos;
}

bool OnkoYhteisoSaldoja(Kirjanpitoistunto& istunto)
{
    // The position in this list matters: from index 22 on stand the eight codes that are followed
    // by a rate's code, and the loop compares them differently. A code added among the first 22
    // shifts that limit and the loop's count.
    static const char* const kKoodit[] = {"YHM", "YHE", "YS",  "YV",  "MU",  "VM",  "YM",  "RHM", "RHE", "RS",
                                          "RV",  "TUM", "TUE", "TS",  "TV",  "PHM", "PHE", "PS",  "PV",  "NO",
                                          "RM",  "PM",  "RHV", "RHS", "TUV", "TUS", "PHV", "PHS", "YHV", "YHS"};
    const QString taulu = avoinTaulu(istunto);
    const QString nn = PvkSarja(taulu);
    // Column names cannot be bound as values, so the journal's two month columns are quoted into
    // the text, while the code is bound for each query.
    const QString summa = QStringLiteral("SELECT SUM(ABS(IFNULL(%1, 0)) + ABS(IFNULL(%2, 0))) FROM Tilikartta WHERE ")
                              .arg(Lainaa(nn + QStringLiteral("_debet")), Lainaa(nn + QStringLiteral("_kredit")));
    for (int i = 0; i < 30; ++i) {
        const bool kannalla = i >= 22;
        const QVariant v = istunto.db().Arvo(summa + (kannalla ? QStringLiteral("ALVtunnus LIKE ?") : QStringLiteral("ALVtunnus = ?")),
                                             {QString::fromLatin1(kKoodit[i]) + (kannalla ? QStringLiteral("*") : QString())});
        // SUM is Null when no account matches, which counts as no movement. The first code that
        // moves ends the search.
        if (!v.isNull() && v.toDouble() != 0) return true;
    }
    return false;
}
