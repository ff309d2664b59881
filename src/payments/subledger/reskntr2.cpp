/*
 * Updates the sub-ledger of one account in a temporary work database. PaivitaReskontra2 runs the
 * steps: the old open invoices and then the period's journal rows are gathered into kResTaulu, the
 * rows are netted by invoice into an update list and a closing list, and the closing list is saved
 * to a file. The display is called between the steps and may stop the run. Since the steps
 * exchange data only through the tables, each one works on what the previous step and the user's
 * edits left there, and their order cannot be changed.
 */
#include "payments/subledger/reskntr2.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/pulma.h"
#include "company/yritysovi.h"
#include "journal/paivakirjat.h"
#include "journal/pvkrivi.h"
#include "output/tulostusasetukset.h"
#include "platform/db/lukija.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"
#include "platform/db/valmislause.h"
#include "platform/system/tyotiedostot.h"

#include <QDate>
#include <QFile>

#include <optional>
#include <unordered_map>

namespace {

// The journal fields without Tunniste, in the row's order.
QString Kentat()
{
    // The order of these ten names is a contract: Rivilta reads and Lisaa binds by position. The
    // eleventh name, at index 10, is left out and added by LisaaUudetLaskut2 itself.
    QStringList k = PvkKenttaNimet().mid(0, 10);
    for (QString& n : k)
        n = Lainaa(n);
    return k.join(QStringLiteral(", "));
}

// Reads one row, where alku is the column of its first field. A null column leaves the member
// unset, so Lisaa can write it back as null and a missing number does not turn into 0.
ReskontraRivi Rivilta(Lukija& l, int alku = 0)
{
    ReskontraRivi r;
    if (!l.OnNull(alku))
        r.Tositenumero = qint32(l.Kokonaisluku(alku));
    // These sit at offsets 1 to 8, between the voucher number at 0 and the amount at 9; the order
    // must match Kentat and the same array in Lisaa.
    QString* tekstit[] = {&r.Paivamaara, &r.Tositelaji, &r.Kustannuspaikka, &r.Laskunnumero,
                          &r.Selite1,    &r.Selite2,    &r.Debet,           &r.Kredit};
    for (int i = 0; i < 8; ++i)
        if (!l.OnNull(alku + 1 + i))
            *tekstit[i] = l.Teksti(alku + 1 + i);
    if (!l.OnNull(alku + 9))
        r.Summa = l.Luku(alku + 9);
    return r;
}

// Appends the rows to a table after its last row, keys 1024 apart as the
// recordset appends, so rows inserted later in the list window fit between.
void Lisaa(Tietokanta& tk, const QString& taulu, const std::vector<ReskontraRivi>& rivit)
{
    qint64 avain = tk.SeuraavaAvain(taulu);
    // One statement for the batch: its text is parsed once, not per row.
    ValmisLause lisays(tk, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(Lainaa(taulu), Kentat(), Lainaa(kRivijarjestys)));
    // Each field bound as it is, without a list of values made per row.
    for (const ReskontraRivi& r : rivit) {
        // Every one of the eleven parameters is bound for each row, null included, so no value of
        // the previous row can remain in the reused statement.
        if (r.Tositenumero)
            lisays.SidoKokonaisluku(1, *r.Tositenumero);
        else
            lisays.SidoNull(1);
        const QString* tekstit[] = {&r.Paivamaara, &r.Tositelaji, &r.Kustannuspaikka, &r.Laskunnumero,
                                    &r.Selite1,    &r.Selite2,    &r.Debet,           &r.Kredit};
        for (int i = 0; i < 8; ++i) {
            // A null text and an empty text are stored differently, which is why isNull is tested
            // and not isEmpty.
            if (tekstit[i]->isNull())
                lisays.SidoNull(i + 2);
            else
                lisays.SidoTeksti(i + 2, *tekstit[i]);
        }
        if (r.Summa)
            lisays.SidoLuku(10, *r.Summa);
        else
            lisays.SidoNull(10);
        lisays.SidoKokonaisluku(11, avain);
        lisays.Aja();
        // If the first free key is 2048, the rows get 2048, 3072, 4096 and so on.
        avain += 1024;
    }
}

// A row of the update list that is not a journal row: every field null but
// the description and the amount.
ReskontraRivi Apurivi(const QString& selite1 = QString(), std::optional<double> summa = std::nullopt)
{
    ReskontraRivi r;
    r.Selite1 = selite1;
    r.Summa = summa;
    return r;
}

// One description group (Selite1, Selite2) of an invoice.
struct Tekstiryhma {
    QString selite1, selite2;
    // Empty until a row of the group has a voucher number.
    std::optional<qint32> suurinNumero;
    QString paivamaara;  // the stored text of the latest date
    // Invalid until a readable date has been found in the group.
    QDate paiva;
    bool paivaKelpaa = true;
};

// Reads day, month and four-digit year, ignoring outer spaces. Empty text, another format or an
// impossible day such as 31.2.2024 gives an invalid QDate, which the caller must test.
QDate Paiva(const QString& t)
{
    return QDate::fromString(t.trimmed(), QStringLiteral("d.M.yyyy"));
}

// The dates of a netting read once per distinct text: a period has few
// distinct dates and many rows.
class Paivat {
public:
    QDate operator()(const QString& t)
    {
        auto it = luetut_.find(t);
        // Unreadable texts are stored as well, as invalid dates, so they too are parsed just once.
        if (it == luetut_.end())
            it = luetut_.emplace(t, Paiva(t)).first;
        return it->second;
    }

private:
    std::unordered_map<QString, QDate> luetut_;
};

// The texts (and for the newest group its number and date) of the closing
// row of an invoice whose rows are `rivit`.
void ValitseTekstit(const std::vector<ReskontraRivi>& rivit, Tekstivalinta valinta, ReskontraRivi& jaava, Paivat& paivat)
{
    // The caller passes jaava as a copy of the invoice's last row, so whatever is not set here
    // keeps that row's value. Groups are collected in the order they first appear.
    std::vector<Tekstiryhma> ryhmat;
    bool kaikkiPaivat = true;
    for (const ReskontraRivi& r : rivit) {
        auto it = std::find_if(ryhmat.begin(), ryhmat.end(),
                               [&](const Tekstiryhma& g) { return g.selite1 == r.Selite1 && g.selite2 == r.Selite2; });
        if (it == ryhmat.end()) {
            ryhmat.push_back({r.Selite1, r.Selite2, {}, {}, {}, true});
            // push_back may move the vector's contents, so the iterator is taken again.
            it = ryhmat.end() - 1;
        }
        if (r.Tositenumero && (!it->suurinNumero || *r.Tositenumero > *it->suurinNumero))
            it->suurinNumero = r.Tositenumero;
        const QDate d = paivat(r.Paivamaara);
        if (!d.isValid()) {
            // One unreadable date anywhere in the invoice turns off the sorting of its groups. Its
            // text is kept only until a readable date of the same group replaces it.
            kaikkiPaivat = false;
            if (it->paivamaara.isNull())
                it->paivamaara = r.Paivamaara;
        } else if (!it->paiva.isValid() || d > it->paiva) {
            it->paiva = d;
            it->paivamaara = r.Paivamaara;
        }
    }
    // Groups by their latest date; as they came when a date cannot be read.
    if (kaikkiPaivat)
        std::stable_sort(ryhmat.begin(), ryhmat.end(),
                         [](const Tekstiryhma& a, const Tekstiryhma& b) { return a.paiva < b.paiva; });
    // With a single group this test and the next fail whatever the choice, so the last branch
    // handles it. The two multi-group branches set texts only; number and date remain those of the
    // last row.
    if (ryhmat.size() > 1 && valinta == Tekstivalinta::Saldo) {
        jaava.Selite1 = KielellePap(QStringLiteral("saldo"));
        jaava.Selite2 = QLatin1String("");
    } else if (ryhmat.size() > 1 && valinta == Tekstivalinta::Ensimmainen) {
        jaava.Selite1 = ryhmat.front().selite1;
        jaava.Selite2 = ryhmat.front().selite2;
    } else {
        // Example: group A has rows of 3.1.2024 and 5.3.2024, group B one of 10.2.2024. A's latest
        // date is later, so A sorts last and gives its texts, the date 5.3.2024 and its largest
        // voucher number, which may come from another row than the date.
        const Tekstiryhma& g = ryhmat.back();
        jaava.Selite1 = g.selite1;
        jaava.Selite2 = g.selite2;
        jaava.Tositenumero = g.suurinNumero;
        jaava.Paivamaara = g.paivamaara;
    }
}

}  // namespace

std::vector<ReskontraRivi> ResTaulunRivit(Tietokanta& tk, const QString& taulu)
{
    std::vector<ReskontraRivi> rivit;
    // Sorted by the row key, so rows inserted between others come out in their place in the list.
    Lukija l(tk, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(Kentat(), Lainaa(taulu), Lainaa(kRivijarjestys)));
    while (l.Seuraava())
        rivit.push_back(Rivilta(l));
    return rivit;
}

// Makes the work file in the company folder and three empty tables in it. They are created as
// journal tables, so Kentat fits them all. The returned struct holds both the file and the
// connection and has to live as long as the tables are used.
ResPaivTietokanta LuoResPaivTietokanta()
{
    ResPaivTietokanta tk;
    tk.tiedosto = UusiTyotiedosto(gYritysKansio, QStringLiteral("~respaiv.tmp"));
    tk.db = Tietokanta::Luo(tk.tiedosto.Polku());
    for (const QString& taulu : {kResTaulu, kResPaivitysTaulu, kResPaattavaTaulu})
        paivakirjat::LuoTaulu(*tk.db, taulu);
    return tk;
}

bool LueLaskutTiedostosta2(Tietokanta& tk, const QString& polku)
{
    return Suojaa(195, QString(), QStringLiteral("LueLaskutTiedostosta2"), [&] {
        // The file is read completely, with the currency conversion chosen in the window, before
        // the transaction begins; a failed read therefore adds no rows.
        const std::vector<ReskontraRivi> rivit = LueReskontratiedosto(polku, gRahaMuunnos);
        Tapahtuma t(tk);
        Lisaa(tk, kResTaulu, rivit);
        t.Vahvista();
    });
}

bool KirjoitaLaskutTiedostoon2(Tietokanta& tk, const QString& lista, const QString& polku)
{
    return Suojaa(192, QString(), QStringLiteral("KirjoitaLaskutTiedostoon2"), [&] {
        // Only the name "päättävä" selects the closing list; any other name writes the running
        // table.
        const QString taulu = lista == QString::fromUtf8("päättävä") ? kResPaattavaTaulu : kResTaulu;
        KirjoitaReskontratiedosto(polku, ResTaulunRivit(tk, taulu), Summamuoto::Ryhmitelty);
    });
}

// Copies into kResTaulu the rows of the chosen journals that have the account on either side,
// debit or credit.
bool LisaaUudetLaskut2(Tietokanta& tk, Tietokanta& kausi, const QString& tili, const QString& eka,
                       const QString& vika)
{
    return Suojaa(194, QString(), QStringLiteral("LisaaUudetLaskut2"), [&] {
        const QStringList taulut = ReskontranPaivakirjat(kausi, eka, vika);
        // The period database is read through the work connection: path and
        // account bound, table names quoted.
        TarkistaYrityksenTiedosto(kausi.Polku());
        tk.Liita(QStringLiteral("kausi"), kausi.Polku());
        // Declared before the transaction and so destroyed after it: the period database is
        // detached once the transaction has ended, also when an insert fails.
        struct Irrota {
            Tietokanta& tk;
            ~Irrota()
            {
                // An exception leaving a destructor would end the program, so it is swallowed
                // here.
                try { tk.Irrota(QStringLiteral("kausi")); } catch (...) {}
            }
        } irrota{tk};
        Tapahtuma t(tk);
        // This list and the SELECT below must name the same eleven fields in the same order. The
        // SELECT trims and lowercases the invoice number and turns null into empty text, so " AB12
        // " and "ab12" arrive as the same number.
        const QString kentat = Kentat() + QStringLiteral(", ") + Lainaa(PvkKenttaNimet().value(10));
        for (const QString& taulu : taulut)
            tk.Suorita(QStringLiteral("INSERT INTO %1 (%2) SELECT Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, "
                                      "LCASE(TRIM(COALESCE(Laskunnumero, ''))), Selite1, Selite2, Debet, Kredit, Summa, "
                                      "Tunniste FROM kausi.%3 WHERE Debet = ? OR Kredit = ? ORDER BY %4")
                           .arg(Lainaa(kResTaulu), kentat, Lainaa(taulu), Lainaa(kRivijarjestys)),
                       {tili, tili});
        t.Vahvista();
    });
}

Tekstivalinta LueTekstivalinta()
{
    const QString polku = gYritysKansio + QStringLiteral("/reskseli.oma");
    if (ValintanappiTiedostossa(polku, QStringLiteral("optSaldoTeksti")))
        return Tekstivalinta::Saldo;
    if (ValintanappiTiedostossa(polku, QStringLiteral("optEkaTeksti")))
        return Tekstivalinta::Ensimmainen;
    return Tekstivalinta::Uusin;
}

// Nets the rows of kResTaulu by invoice: rows are numbered by key, equal keys are joined into
// groups, and each group is summed. The results are written only at the end, in one transaction.
bool PaivitaLaskutRuudulle2(Tietokanta& tk, const QString& tili, int alku, int pituus, Tekstivalinta valinta)
{
    return Suojaa(201, QString(), QStringLiteral("PaivitaLaskutRuudulle2"), [&] {
        Tapahtuma t(tk);
        // The rows in stored order, grouped by invoice key as the database
        // compares texts (SUOMI: letter case ignored), the keys in its order.
        std::vector<ReskontraRivi> rivit = ResTaulunRivit(tk, kResTaulu);
        const bool riveja = !rivit.empty();
        // (std::hash, not QHash: Qt's seeded string hash is slow per row.)
        std::unordered_map<QString, int> raaka;  // key as stored -> distinct key
        // Example: the row keys a1, A1, b2, a1 give avaimet {a1, A1, b2} and rivinAvain {0, 1, 2,
        // 0}. Since a1 and A1 compare equal, they become group 0 and b2 group 1, and ryhmat holds
        // the rows {0, 1, 3} and {2}.
        std::vector<QString> avaimet;
        std::vector<int> rivinAvain;
        rivinAvain.reserve(rivit.size());
        for (const ReskontraRivi& r : rivit) {
            // Null counts as empty text, so all rows without an invoice number are netted together
            // as one invoice.
            const QString k = LaskunAvain(r.Laskunnumero.isNull() ? QString(QLatin1String("")) : r.Laskunnumero, alku, pituus);
            const auto [it, uusi] = raaka.try_emplace(k, int(avaimet.size()));
            if (uusi)
                avaimet.push_back(k);
            rivinAvain.push_back(it->second);
        }
        std::vector<int> jarjestys(avaimet.size());
        for (size_t i = 0; i < jarjestys.size(); ++i)
            jarjestys[i] = int(i);
        // Sorts indexes of the distinct keys, so the slow text comparison is not made for every
        // row.
        std::stable_sort(jarjestys.begin(), jarjestys.end(),
                         [&](int a, int b) { return VertaaSuomi(avaimet[size_t(a)], avaimet[size_t(b)]) < 0; });
        // Keys the database takes for equal form one invoice.
        std::vector<int> ryhmaAvaimelle(avaimet.size());
        int ryhmia = 0;
        for (size_t i = 0; i < jarjestys.size(); ++i) {
            // After the sort equal keys are neighbours, so comparing with the previous one is
            // enough.
            if (i > 0 && VertaaSuomi(avaimet[size_t(jarjestys[i - 1])], avaimet[size_t(jarjestys[i])]) != 0)
                ++ryhmia;
            ryhmaAvaimelle[size_t(jarjestys[i])] = ryhmia;
        }
        // ryhmia is the number of the last group, counted from 0, hence the + 1; without keys
        // there are no groups.
        std::vector<std::vector<size_t>> ryhmat(avaimet.empty() ? 0 : size_t(ryhmia) + 1);
        for (size_t i = 0; i < rivit.size(); ++i)
            ryhmat[size_t(ryhmaAvaimelle[size_t(rivinAvain[i])])].push_back(i);

        std::vector<ReskontraRivi> paivitys, paattava;
        // Each invoice adds an underline, a balance and an empty row, and the account three
        // totals: 5 rows in 2 invoices make 5 + 6 + 3 = 14.
        paivitys.reserve(rivit.size() + 3 * ryhmat.size() + 3);
        double debet = 0, kredit = 0;
        const ReskontraRivi alleviiva = Apurivi(QStringLiteral("----------"));
        const QString laskunSaldo = KielellePap(QStringLiteral("LASKUN SALDO"));
        std::vector<ReskontraRivi> lasku;
        Paivat paivat;
        auto paata = [&] {
            if (lasku.empty())
                return;
            double saldo = 0;
            for (const ReskontraRivi& r : lasku) {
                const double summa = r.Summa.value_or(0);
                // A row with the account in Debet is added and any other row is subtracted.
                // Doubles leave a residue, as in 0.1 + 0.2 - 0.3, so KaksDes is applied after
                // every row, before the balance is compared with 0 below.
                saldo = KaksDes(r.Debet == tili ? saldo + summa : saldo - summa);
                paivitys.push_back(r);
            }
            paivitys.push_back(alleviiva);
            paivitys.push_back(Apurivi(laskunSaldo, saldo));
            paivitys.push_back(ReskontraRivi{});
            // A settled invoice appears in the update list but leaves no row in the closing list.
            if (saldo != 0) {
                // The last row supplies the fields that ValitseTekstit does not set, such as cost
                // centre and invoice number.
                ReskontraRivi jaava = lasku.back();
                ValitseTekstit(lasku, valinta, jaava, paivat);
                // The amount is stored positive and the side carries the sign: a balance of -35
                // becomes 35 with the account in Kredit. Read back in the next update, the row
                // gives -35 again.
                if (saldo > 0) {
                    jaava.Debet = tili;
                    jaava.Kredit = QStringLiteral("****");
                    jaava.Summa = saldo;
                    debet += saldo;
                } else {
                    jaava.Debet = QStringLiteral("****");
                    jaava.Kredit = tili;
                    jaava.Summa = -saldo;
                    kredit += -saldo;
                }
                paattava.push_back(std::move(jaava));
            }
            lasku.clear();
        };
        for (const std::vector<size_t>& ryhma : ryhmat) {
            for (size_t i : ryhma)
                lasku.push_back(rivit[i]);
            paata();
        }
        if (!riveja)
            return;  // nothing to net: no update list, an empty closing list

        // The totals are sums of open balances, not of turnover: invoices at 100, -30 and 20 give
        // debit 120, credit 30 and balance 90.
        const QString tilin = KielellePap(QStringLiteral("TILIN ")) + tili;
        paivitys.push_back(Apurivi(tilin + KielellePap(QStringLiteral(" DEBET")), KaksDes(debet)));
        paivitys.push_back(Apurivi(tilin + KielellePap(QStringLiteral(" KREDIT")), KaksDes(kredit)));
        paivitys.push_back(Apurivi(tilin + KielellePap(QStringLiteral(" SALDO")), KaksDes(debet - kredit)));
        Lisaa(tk, kResPaivitysTaulu, paivitys);
        Lisaa(tk, kResPaattavaTaulu, paattava);
        // The running table is replaced by the closing rows, which is possible only now that both
        // lists have been built from its old contents.
        tk.Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(kResTaulu)));
        Lisaa(tk, kResTaulu, paattava);
        t.Vahvista();
    });
}

// Returns true only when the closing list was written to a file; stopping in a list, a reported
// error or an empty file name gives false.
bool PaivitaReskontra2(ReskontranNaytto2& naytto, Tietokanta& kausi, const QString& tiedosto, const QString& tili,
                       const QString& eka, const QString& vika, int alku, int pituus, const QString& laji)
{
    bool tallennettu = false;
    Suojaa(202, QString(), QStringLiteral("PaivitaReskontra2"), [&] {
        const ResPaivTietokanta tk = LuoResPaivTietokanta();
        if (!tiedosto.isEmpty()) {
            if (!LueLaskutTiedostosta2(*tk, tiedosto))
                return;  // reported; no list is built on a partial file
            if (!naytto.NaytaReskontra2(*tk, QStringLiteral("alkava")))
                return;
        }
        LisaaUudetLaskut2(*tk, kausi, tili, eka, vika);
        if (!naytto.NaytaReskontra2(*tk, QString::fromUtf8("lisätty")))
            return;
        // With no rows there is no update list, and the closing list is empty.
        const bool riveja = tk->Arvo(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Lainaa(kResTaulu))).toLongLong() > 0;
        if (!PaivitaLaskutRuudulle2(*tk, tili, alku, pituus, LueTekstivalinta()))
            return;  // reported; a half-netted list is never saved
        // The update list is shown first, and stopping there skips the closing list. The closing
        // list is shown even when there were no rows.
        if ((riveja && !naytto.NaytaReskontra2(*tk, QString::fromUtf8("päivitys")))
            || !naytto.NaytaReskontra2(*tk, QString::fromUtf8("päättävä")))
            return;
        const QString nimi = naytto.Tallennusnimi(ReskontranLajinTiedot(laji));
        if (nimi.isEmpty())
            return;
        // The table is read again here, so changes made to it while the list was on screen are
        // included in the file.
        tallennettu = KirjoitaLaskutTiedostoon2(*tk, QString::fromUtf8("päättävä"), nimi);
    });
    return tallennettu;
}
