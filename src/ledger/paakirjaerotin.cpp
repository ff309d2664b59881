/*
 * Walks the month's ledger once and passes it line by line to a callback, so the file and the
 * clipboard share one layout routine. The accounts and journal rows are read first and the figures
 * set from those rows; then come the heading lines, each account with its rows and summary, and
 * the grand totals added up on the way. The file wrapper's callback accepts every line, while the
 * clipboard's can end the walk early.
 */
#include "ledger/paakirjaerotin.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/istunto.h"
#include "journal/saldot.h"
#include "output/muuttuikesken.h"
#include "output/kohteet.h"
#include "output/leikepoyta.h"
#include "platform/system/tekstitiedosto.h"

namespace {

// Cents as clipboard amount text: two decimals, no grouping, the chosen sign.
QString SentitLeikkeelle(qint64 sentit, QChar merkki)
{
    const bool miinus = sentit < 0;
    // Adding 1 before negating keeps the smallest qint64 from overflowing, as its positive
    // counterpart does not fit the type. For -5 cents this gives 4 + 1 = 5, which prints as
    // "-0,05" when the mark is a comma.
    const quint64 a = miinus ? quint64(-(sentit + 1)) + 1 : quint64(sentit);
    return (miinus ? QStringLiteral("-") : QString()) + QString::number(a / 100) + merkki +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

void PaakirjanErotinrivit(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, const QString& erotinAnnettu,
                          bool dk, bool leike, const std::function<bool(const QString&)>& lisaa)
{
    const QString s = leike ? QStringLiteral("\t") : erotinAnnettu;
    const QString q = ErottimenLainausmerkki(s);
    const QChar desi = LeikeDesimaalimerkki();
    auto kentta = [&](const QString& t) { return ErotinKentta(t, s); };
    auto kentat = [&](const QStringList& t) {
        QStringList k;
        for (const QString& x : t) k << kentta(x);
        return k.join(s);
    };
    // At least 6 keeps both repeat counts below positive. With v = 6 the summary fields start
    // after two separators and the total labels after one; the separator behind the label then
    // brings the amounts under the same headings.
    const int v = std::max(PvkNakyvia(sarakkeet), 6);
    // Must be created before the first read and asked after the last, or a change between the
    // reads would go unnoticed.
    const TulosteenLahtotila lahtotila(istunto.db());
    auto tilit = PaakirjanTilit(istunto);
    const PaakirjanRivit pvkRivit = LuePaakirjanRivit(istunto);
    // This also drops keys whose rows were not read, which the Rivi lookup below relies on, since
    // it throws for an unknown key.
    SaldotRiveista(tilit, pvkRivit);
    const bool muuttunut = lahtotila.Muuttunut();

    const QString otsikko = KielellePap(QStringLiteral("Pääkirja"));
    const QString yritys = gYrityksenNimi + QStringLiteral(" - ") + PvkNayttonimi(istunto.PvkTaulu());
    const QStringList alku =
        leike ? QStringList{otsikko, yritys, QString(), QStringLiteral("Tietokanta = \t") + istunto.Polku(), QString(),
                            QString(), QString()}
              : QStringList{kentta(otsikko), QString(), kentta(yritys), QString(),
                            kentta(QStringLiteral("Tietokanta = ")) + s + kentta(istunto.Polku()), QString(), QString()};
    for (const QString& r : alku)
        if (!lisaa(r)) return;

    const QStringList nimiot{KielellePap(QStringLiteral("Alkusaldo")), KielellePap(QStringLiteral("Kauden debet")),
                             KielellePap(QStringLiteral("Kauden kredit")), KielellePap(QStringLiteral("Kauden saldo")),
                             KielellePap(QStringLiteral("Loppusaldo"))};
    const QString eteen4 = s.repeated(v - 4);
    const QString eteen5 = s.repeated(v - 5);
    PaakirjanSummat summat;
    for (const PaakirjanTili& t : tilit) {
        if (!lisaa(kentta(t.numero) + s + kentta(t.nimi))) return;
        if (dk && !t.rivit.empty()) {
            QString r;
            // An empty quoted field for each visible column but the amount puts the two titles
            // above the rows' amount fields. With two such columns and ; as the separator the line
            // is ;'';'';'Debet';'Kredit'.
            for (int i = 0; i < kTunniste; ++i)
                if (sarakkeet[i].nakyvissa && i != kSumma) r += s + q + q;
            if (!lisaa(r + s + kentta(QStringLiteral("Debet")) + s + kentta(QStringLiteral("Kredit")))) return;
        }
        for (qint64 avain : t.rivit) {
            const PvkRivi& rivi = pvkRivit.Rivi(avain);
            const bool debet = rivi[kDebet].toString().trimmed() == t.numero.trimmed();
            // A null amount stays empty text instead of becoming a zero; in the signed layout the
            // field then holds the sign alone.
            const QString summa = rivi[kSumma].isNull() ? QString() : SentitLeikkeelle(SentitKaksDes(SoluEuroina(rivi[kSumma])), desi);
            QString r;
            // The amount is skipped at its own place because both layouts write it last.
            for (int i = 0; i < kTunniste; ++i)
                if (sarakkeet[i].nakyvissa && i != kSumma) r += s + ErotinKentta(rivi[i], s);
            if (dk) {
                // Tested apart from the debit side, so a row with the account on both sides fills
                // both fields, just as SaldotRiveista counts it on both.
                const bool kredit = rivi[kKredit].toString().trimmed() == t.numero.trimmed();
                r += s + kentta(debet ? summa : QString()) + s + kentta(kredit ? summa : QString());
            } else {
                // The sign stands inside the amount field.
                r += s + kentta(summa + (debet ? QStringLiteral("+") : QStringLiteral("-")));
            }
            if (!lisaa(r)) return;
        }
        const TilinSaldot& f = t.saldot;
        const QStringList luvut{SentitRyhmiteltyna(f.alkusaldo), SentitRyhmiteltyna(f.kuunDebet), SentitRyhmiteltyna(f.kuunKredit),
                                SentitRyhmiteltyna(f.kuunSaldo), SentitRyhmiteltyna(f.loppusaldo)};
        const QStringList yv = leike ? QStringList{eteen4 + kentat(nimiot) + s, eteen4 + kentat(luvut) + s, QString(),
                                                   QString()}
                                     : QStringList{eteen4 + kentat(nimiot), eteen4 + kentat(luvut), QString()};
        for (const QString& r : yv)
            if (!lisaa(r)) return;
        summat.Lisaa(f);
    }

    const QString otsikot = eteen4 +
                            kentat({KielellePap(QStringLiteral("ALKUSALDO")), KielellePap(QStringLiteral("KAUDEN DEBET")),
                                    KielellePap(QStringLiteral("KAUDEN KREDIT")),
                                    KielellePap(QStringLiteral("KAUDEN SALDO")),
                                    KielellePap(QStringLiteral("LOPPUSALDO"))}) +
                            (leike ? s : QString());
    auto raha = [&](qint64 c) { return kentta(SentitLeikkeelle(c, desi)); };
    // The doubled separator leaves the credit column empty, as the next line does for the debit
    // column, so both stay aligned with the headings.
    const QString debetRivi = eteen5 + kentta(KielellePap(QStringLiteral("Debet yhteensä:"))) + s +
                              raha(summat.alkuDebet) + s + raha(summat.kuunDebet) + s + s + raha(summat.saldoDebet) +
                              s + raha(summat.loppuDebet);
    // The credit sums are held non-negative and negated only for printing: 12345 becomes -123,45
    // with a comma, and 0 stays unsigned.
    const QString kreditRivi = eteen5 + kentta(KielellePap(QStringLiteral("Kredit yhteensä:"))) + s +
                               raha(-summat.alkuKredit) + s + s + raha(-summat.kuunKredit) + s +
                               raha(-summat.saldoKredit) + s + raha(-summat.loppuKredit);
    QStringList loppu = leike ? QStringList{otsikot, debetRivi, kreditRivi}
                              : QStringList{QString(), otsikot, debetRivi, kreditRivi};
    if (muuttunut) loppu << QString() << kentta(MuuttuiKeskenTeksti());
    for (const QString& r : loppu)
        if (!lisaa(r)) return;
}

bool TulostaPaakirjaLevylleErottimella(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, bool dk,
                                       const QString& polku, const QString& erotin)
{
    return Suojaa(0, QString(), QStringLiteral("TulostaPaakirjaLevylleErottimella"), [&] {
        Tekstikirjoittaja tiedosto(polku);
        PaakirjanErotinrivit(istunto, sarakkeet, erotin, dk, false, [&](const QString& r) {
            tiedosto.Rivi(r);
            return true;
        });
        // Reached only when the whole walk went through; an exception skips it.
        tiedosto.Valmis();
    });
}

bool TulostaPaakirjaLeikeTab(Kirjanpitoistunto& istunto, const PvkSarakkeet& sarakkeet, bool dk)
{
    // Stays false if anything throws before the last step. A refused line ends only the walk: the
    // lines gathered so far still go to Leikepoydalle, whose answer is the result.
    bool ok = false;
    Suojaa(0, QString(), QStringLiteral("TulostaPaakirjaLeikeTab"), [&] {
        Leikerakentaja leike;
        PaakirjanErotinrivit(istunto, sarakkeet, QStringLiteral("\t"), dk, true,
                             [&](const QString& r) { return leike.Lisaa(r); });
        ok = leike.Leikepoydalle();
    });
    return ok;
}
