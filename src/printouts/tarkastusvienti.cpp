/*
 * Writes the opening balances and all journal rows of the period to one delimited text file,
 * followed by debit and credit totals and a row count. The public functions only choose the
 * session and the layout; Vie does the work inside one guarded step. It writes the headers, finds
 * the period's first date, writes the accounts with an opening balance and then goes through the
 * journal tables in turn, adding up whole cents on the way. Muoto turns each value into a field,
 * so quoting is the same in every section.
 */
#include "printouts/tarkastusvienti.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "journal/istunto.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/apupvk.h"
#include "printouts/pvkotsikot.h"
#include "printouts/vuodenpvkotsikot.h"

#include <array>
#include <cmath>

namespace {
// The quote and separator of one export. A value's own quote is doubled
// and its line breaks and TABs become blanks, so the reading program sees
// one field.
struct Muoto {
    // s is the separator and q the quote; q is empty when the separator is a TAB, and then values
    // are written without quotes.
    QString s, q;
    QString Lainaa(const QString& t) const
    {
        QString v;
        LisaaLainattu(v, t);
        return v;
    }
    // The quoted value appended to a line being built.
    void LisaaLainattu(QString& rivi, const QString& t) const
    {
        rivi += q;
        // Only the text from here on is examined, so quotes and separators already in the line
        // stay as they are.
        const qsizetype alku = rivi.size();
        rivi += t;
        const QChar lainaus = q.isEmpty() ? QChar() : q.at(0);
        for (qsizetype i = alku; i < rivi.size(); ++i) {
            const QChar c = rivi.at(i);
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
                rivi[i] = QLatin1Char(' ');
            } else if (!q.isEmpty() && c == lainaus) {
                // The insert pushes the original quote one place on, and the extra step passes
                // over it; without that step the same quote would be doubled without end. The
                // value a"b becomes "a""b".
                rivi.insert(i, lainaus);
                ++i;
            }
        }
        rivi += q;
    }
    // A journal field: Null gives the separator alone.
    QString Kentta(const QVariant& a) const
    {
        QString v;
        LisaaKentta(v, a);
        return v;
    }
    void LisaaKentta(QString& rivi, const QVariant& a) const
    {
        // An empty text that is not Null still gets its pair of quotes, so with a quote in use the
        // two can be told apart in the file.
        if (!a.isNull()) {
            if (const QString* t = VarianttiTeksti(a))
                LisaaLainattu(rivi, *t);
            else
                LisaaLainattu(rivi, a.toString());
        }
        rivi += s;
    }
    QString Tyhja() const { return q + q + s; }
};

bool Vie(Kirjanpitoistunto& istunto, const QString& polku, const QString& erotin, bool eriRiveille)
{
    bool valmis = false;
    Suojaa(97, QString(),
           eriRiveille ? QStringLiteral("KokoVuodenPvkLevyErotinACLdkEriRiveille")
                       : QStringLiteral("KokoVuodenPvkLevyErotinACL"),
           [&] {
               Tietokanta& db = istunto.db();
               const QStringList taulut = KokoVuodenPvkTaulut(db);
               const Muoto m{erotin, erotin == QStringLiteral("\t") ? QString() : QStringLiteral("\"")};
               Tekstikirjoittaja tiedosto(polku);
               for (const QString& r : eriRiveille ? VuodenPvknHeaderErottimellaACLdkEriRiveille(erotin)
                                                   : VuodenPvknHeaderErottimellaACL(erotin))
                   tiedosto.Rivi(r);
               // The date of the first row of the period, in listing order.
               QVariant paiva;
               // A flag of its own, since the date of the first row may itself be Null. Tables
               // without rows are passed over until one has a row.
               bool riveja = false;
               for (const QString& taulu : taulut) {
                   Lukija eka(db, QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY Rivijarjestys LIMIT 1").arg(Lainaa(taulu)));
                   if (eka.Seuraava()) {
                       paiva = eka.Arvo(0);
                       riveja = true;
                       break;
                   }
               }
               // Opening lines need a date, so a period without journal rows ends here, even when
               // accounts have opening balances.
               if (!riveja)
                   throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirjoissa ei ole rivejä."));
               qint64 debet = 0, kredit = 0;
               long rivit = 0;
               // The opening balances, in the chart's order.
               {
                   Lukija l(db, QStringLiteral("SELECT Tilinumero, Tilinnimi, Tilinavausdebet, Tilinavauskredit "
                                               "FROM Tilikartta ORDER BY Tilinumero"));
                   // The common start of every opening line: voucher number 0, the first date and
                   // three empty fields. The account name and one more empty field follow, which
                   // makes seven fields, as many as a journal row has before its accounts.
                   const QString alku = m.Lainaa(QStringLiteral("0")) + m.s + m.Lainaa(paiva.toString()) + m.s +
                                        m.Tyhja() + m.Tyhja() + m.Tyhja();
                   while (l.Seuraava()) {
                       const qint64 d = SentitSuoraan(SoluEuroina(l.Arvo(2))), k = SentitSuoraan(SoluEuroina(l.Arvo(3)));
                       // An account without an opening balance gives no line and is not counted.
                       if (d == 0 && k == 0)
                           continue;
                       const QString tili = m.Lainaa(l.Teksti(0));
                       const QString rivi = alku + m.Lainaa(l.Teksti(1)) + m.s + m.Tyhja();
                       const QString ds = m.Lainaa(PvkSummaTeksti(d)) + m.s, ks = m.Lainaa(PvkSummaTeksti(k)) + m.s;
                       if (!eriRiveille) {
                           // Here each account is followed by its amount: debit account, debit
                           // amount, credit account, credit amount. A side without a balance gets
                           // "****" and an empty amount, so the line keeps its eleven fields.
                           tiedosto.Rivi(rivi + (d != 0 ? tili + m.s + ds : m.Lainaa(QStringLiteral("****")) + m.s + m.Tyhja()) +
                                         (k != 0 ? tili + m.s + ks : m.Lainaa(QStringLiteral("****")) + m.s + m.Tyhja()));
                       } else {
                           // An account with both opening sides gets both lines.
                           if (d != 0)
                               tiedosto.Rivi(rivi + tili + m.s + m.Tyhja() + ds + m.Tyhja());
                           if (k != 0)
                               tiedosto.Rivi(rivi + m.Tyhja() + tili + m.s + m.Tyhja() + ks);
                       }
                       debet += d;
                       kredit += k;
                       // Counts accounts, not lines: one with both opening sides gives two lines
                       // here but adds one.
                       ++rivit;
                   }
               }
               // The lines are built in place, reused from row to row.
               QString alku, summaKentta, rivi;
               for (const QString& taulu : taulut) {
                   Lukija l(db, QStringLiteral("SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, "
                                               "Selite1, Selite2, Debet, Kredit, Summa FROM %1 ORDER BY Rivijarjestys")
                                    .arg(Lainaa(taulu)));
                   while (l.Seuraava()) {
                       // Resizing to 0 empties the text but keeps its buffer, so a long journal
                       // does not allocate for every row.
                       alku.resize(0);
                       // Columns 0 to 6 of the query, the part shared by both lines of a row;
                       // columns 7, 8 and 9 are the two accounts and the amount, so the SELECT
                       // order matters.
                       for (int i = 0; i < 7; ++i) m.LisaaKentta(alku, l.Arvo(i));
                       const QVariant dTili = l.Arvo(7), kTili = l.Arvo(8), summa = l.Arvo(9);
                       // These two flags decide whether a side gets the amount, is added to its
                       // total and, in the layout with a line per entry, has a line at all.
                       const bool onD = PvkTiliSolu(dTili), onK = PvkTiliSolu(kTili);
                       // Built once and used for either side; it ends in its separator, and a Null
                       // amount leaves the separator alone.
                       summaKentta.resize(0);
                       if (!summa.isNull())
                           m.LisaaLainattu(summaKentta, PvkSummaTeksti(SentitSuoraan(SoluEuroina(summa))));
                       summaKentta += m.s;
                       if (!eriRiveille) {
                           rivi.resize(0);
                           rivi += alku;
                           // The cell is written even when it does not count as an account; only
                           // the amount after it is then left out.
                           m.LisaaKentta(rivi, dTili);
                           rivi += onD ? summaKentta : m.s;
                           m.LisaaKentta(rivi, kTili);
                           rivi += onK ? summaKentta : m.s;
                           tiedosto.Rivi(rivi);
                       } else {
                           // A row with both accounts gives two lines with the same first seven
                           // fields and the same amount, the debit line first.
                           if (onD) {
                               rivi.resize(0);
                               rivi += alku;
                               m.LisaaKentta(rivi, dTili);
                               rivi += m.s;
                               rivi += summaKentta;
                               rivi += m.s;
                               tiedosto.Rivi(rivi);
                           }
                           if (onK) {
                               rivi.resize(0);
                               rivi += alku;
                               rivi += m.s;
                               m.LisaaKentta(rivi, kTili);
                               rivi += m.s;
                               rivi += summaKentta;
                               tiedosto.Rivi(rivi);
                           }
                       }
                       if (onD)
                           debet += SentitSuoraan(SoluEuroina(summa));
                       if (onK)
                           kredit += SentitSuoraan(SoluEuroina(summa));
                       // Adds one per journal row, whether it gave one line or two.
                       ++rivit;
                   }
               }
               // The separators place each total under its amount column. On one line per row,
               // debit amounts are the ninth field, so seven separators and the label come before
               // the total; with a line per entry they are the tenth, hence eight. Credit amounts
               // are the eleventh field in both.
               const auto erottimet = [&](int n) { return m.s.repeated(n); };
               tiedosto.Rivi(QString());
               tiedosto.Rivi(erottimet(eriRiveille ? 8 : 7) + m.Lainaa(KielellePap(QStringLiteral("Debet yht."))) + m.s +
                             m.Lainaa(PvkSummaTeksti(debet)));
               tiedosto.Rivi(erottimet(9) + m.Lainaa(KielellePap(QStringLiteral("Kredit yht."))) + m.s +
                             m.Lainaa(PvkSummaTeksti(kredit)));
               // The number covers the opening accounts and the journal rows together, without
               // headers and totals.
               tiedosto.Rivi(m.Lainaa(KielellePap(QStringLiteral("Rivejä ")) + QString::number(rivit) +
                                      KielellePap(QStringLiteral(" kpl"))));
               valmis = true;
               tiedosto.Valmis();
           });
    return valmis;
}
} // namespace

bool KokoVuodenPvkLevyErotinACL(Kirjanpitoistunto& istunto, const QString& polku, const QString& erotin)
{
    return Vie(istunto, polku, erotin, false);
}

bool KokoVuodenPvkLevyErotinACLdkEriRiveille(Kirjanpitoistunto& istunto, const QString& polku, const QString& erotin)
{
    return Vie(istunto, polku, erotin, true);
}

// Works on the session that Istunto() returns; otherwise the same as the overload that is given
// one.
bool KokoVuodenPvkLevyErotinACL(const QString& polku, const QString& erotin)
{
    return Vie(Istunto(), polku, erotin, false);
}

bool KokoVuodenPvkLevyErotinACLdkEriRiveille(const QString& polku, const QString& erotin)
{
    return Vie(Istunto(), polku, erotin, true);
}
