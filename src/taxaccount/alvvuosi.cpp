/*
 * Sums a year's VAT on domestic sales from settlement rows and prints it by rate.
 * PoimiYritystenTiedot finds the period databases of a folder and KaudenPaivakirjat the journals
 * in one of them; a choice of these goes to LaskeALVvuosi, whose rows TulostaALVvuosi prints. The
 * open database supplies the rates and the present account codes, while each chosen database
 * supplies its rows. Amounts stay in cents until AlvVuosiEuroina cuts them to whole euros for
 * print.
 */
#include "taxaccount/alvvuosi.h"

#include "common/luvut.h"
#include "common/sentit.h"
#include "output/fontit.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/printer/tulostin.h"
#include "vat/alvkannat.h"
#include "vat/alvtulosteapu.h"
#include "vat/alvtunnushistoria.h"

#include <QDir>
#include <QHash>
#include <cmath>

std::vector<AlvVuosiKausi> PoimiYritystenTiedot(const QString& kansio)
{
    std::vector<AlvVuosiKausi> kaudet;
    QDir d(kansio);
    d.setNameFilters({QStringLiteral("*.qop")});
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : d.entryInfoList()) {
        // The try block is inside the loop, so one unreadable file does not stop the listing. A
        // database whose OmatTiedot has no row is left out as well.
        try {
            auto db = Tietokanta::Avaa(f.filePath(), true);
            const auto rivit = db->Rivit(QStringLiteral("SELECT YrityksenNimi, TilikaudenNimi FROM OmatTiedot LIMIT 1"));
            if (rivit.empty()) continue;
            kaudet.push_back({rivit[0][0].toString(), rivit[0][1].toString(), f.filePath()});
        } catch (const Virhe&) {
        }
    }
    return kaudet;
}

QStringList KaudenPaivakirjat(const QString& polku)
{
    auto db = Tietokanta::Avaa(polku, true);
    QStringList taulut;
    for (const QString& t : db->Taulut())
        if (t.startsWith(QStringLiteral("pvk"), Qt::CaseInsensitive)) taulut << t;
    return taulut;
}

// A name of six characters or fewer gives an empty text.
QString PaivakirjanKuukausi(const QString& taulu) { return taulu.mid(6); }

std::vector<AlvVuosiRivi> LaskeALVvuosi(Tietokanta& avoin, const std::vector<AlvVuosiOsa>& osat)
{
    // The codes of the open chart as they stand today.
    QHash<QString, QString> tanaan;
    // Accounts without a code are left out, so looking one up gives an empty text and its side of
    // a row is skipped below.
    for (const QVariantList& r :
         avoin.Rivit(QStringLiteral("SELECT Tilinumero, ALVtunnus FROM Tilikartta WHERE IFNULL(ALVtunnus, '') <> ''")))
        tanaan.insert(r[0].toString().trimmed(), r[1].toString());
    // The settlement rows of the chosen months, summed by the code that each
    // account carried in the row's month: a month before a change of rate
    // counts at the rate it was posted at. The history of the rows' own
    // period comes first, then that of the open one.
    QHash<QString, qint64> tunnuksittain;
    for (const AlvVuosiOsa& osa : osat) {
        auto db = Tietokanta::Avaa(osa.polku, true);
        // When neither database has the history table, silloin stays empty and today's codes
        // decide for every account.
        const bool historia = avoin.OnkoTaulu(alvtunnushistoria::kTaulu) || db->OnkoTaulu(alvtunnushistoria::kTaulu);
        for (const QString& taulu : osa.taulut) {
            QHash<QString, QString> silloin;
            if (historia) {
                const QDate paiva = alvtunnushistoria::PaivakirjanPaiva(*db, taulu);
                silloin = alvtunnushistoria::TunnuksetPaivana(avoin, paiva);
                // Inserting one QHash into another overwrites equal keys, so the order matters:
                // the history of the row's own period must come second to prevail over that of the
                // open one.
                silloin.insert(alvtunnushistoria::TunnuksetPaivana(*db, paiva));
            }
            const auto tunnus = [&](const QString& tili) {
                // An entry found here is used even if its code is empty; today's code is only for
                // accounts that the history does not mention.
                const auto i = silloin.constFind(tili);
                return i != silloin.cend() ? *i : tanaan.value(tili);
            };
            const auto rivit = db->Rivit(
                QStringLiteral("SELECT Debet, Kredit, Summa FROM %1 WHERE Tunniste = 'l' COLLATE NOCASE").arg(Lainaa(taulu)));
            for (const QVariantList& r : rivit) {
                // One row may touch two codes: 240.00 adds 24000 cents under the debit account's
                // code and takes 24000 from the credit account's. If both accounts carry the same
                // code, the row cancels out.
                const qint64 s = SentitSuoraan(SoluEuroina(r[2]));
                if (const QString d = tunnus(r[0].toString().trimmed()); !d.isEmpty()) tunnuksittain[d] += s;
                if (const QString k = tunnus(r[1].toString().trimmed()); !k.isEmpty()) tunnuksittain[k] -= s;
            }
        }
    }
    std::vector<AlvVuosiRivi> tulos;
    alvkannat::Alusta(avoin);  // as the rate window has it
    for (const AlvKanta& kanta : alvkannat::Lue(avoin)) {
        if (kanta.koodi.isNull()) break;
        // A rate whose code gathered no rows still gets its line, with 0 cents. Sums under codes
        // that match no rate are not reported.
        tulos.push_back({kanta.prosentti, tunnuksittain.value(QStringLiteral("MA") + kanta.koodi.toString())});
    }
    return tulos;
}

QString AlvVuosiEuroina(qint64 senttia)
{
    // The sign is tested on the whole euros, so -50 cents print as "0" without a minus, and -150
    // cents as "-1".
    const qint64 eurot = senttia / 100;  // toward zero
    QString numerot = QString::number(eurot < 0 ? -eurot : eurot);
    // Spaces go in from the right, so the positions still to come are not shifted: "1234567"
    // becomes "1234 567" and then "1 234 567".
    for (qsizetype i = numerot.size() - 3; i > 0; i -= 3) numerot.insert(i, QLatin1Char(' '));
    return eurot < 0 ? QLatin1Char('-') + numerot : numerot;
}

bool TulostaALVvuosi(const QString& yritys, const QString& vuosi, const std::vector<AlvVuosiRivi>& rivit)
{
    FonttiOtsikoksi();
    // A declined print job ends here, before anything is drawn.
    if (!fe_AloitaTulostus()) return false;
    Tulostin& p = Printer();
    FonttiOtsikoksi();
    p.CurrentY = 1.0;
    AlvVasen(1.5, QStringLiteral("ARVONLISÄVERON VUOSI-ILMOITUS"));
    p.CurrentY += 1.2 * AlvTH();
    AlvVasen(1.5, yritys + QStringLiteral("  ") + vuosi);
    p.CurrentY += 1.5 * AlvTH();
    FonttiNormaaliksi();
    AlvVasen(1.5, QStringLiteral("Kotimaan myynneistä suoritettava vero verokannoittain"));
    p.CurrentY += 2.5 * AlvTH();
    AlvOikea(15.0, QStringLiteral("Verovelvollisen ilmoitus"));
    p.CurrentY += 1.5 * AlvTH();
    qint64 yhteensa = 0;
    for (const AlvVuosiRivi& r : rivit) {
        // A missing rate, Null or empty, is printed as 0.
        const QString pros = r.prosentti.isNull() || r.prosentti.toString().isEmpty()
                                 ? QStringLiteral("0")
                                 : YleinenLukumuoto(r.prosentti.toDouble());
        AlvVasen(1.5, pros + QStringLiteral(" % vero kotimaan myynnistä"));
        AlvOikea(15.0, AlvVuosiEuroina(r.senttia));
        // The total adds the truncated amounts so that it matches the printed lines: two rates of
        // 10.60 print as 10 and 10, and the total is 20, not 21.
        yhteensa += r.senttia / 100 * 100;
        p.CurrentY += 1.5 * AlvTH();
    }
    AlvVasen(8.0, QStringLiteral("YHTEENSÄ"));
    AlvOikea(15.0, AlvVuosiEuroina(yhteensa));
    p.EndDoc();
    return true;
}
