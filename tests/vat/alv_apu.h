#pragma once
// A period with a VAT chart and rates for the VAT tests: one open journal,
// emptied of its first row, and helpers to key rows and read them back.
#include "journal/pvk_apu.h"

#include "common/asetukset.h"
#include "common/pulmavahti.h"
#include "journal/saldopaivitys.h"
#include "journal/saldot.h"
#include "platform/db/tietokanta.h"
#include "support/skripti.h"
#include "vat/alvglobaalit.h"
#include "vat/alvkannat.h"
#include "vat/pvkloppu.h"

#include <QStringList>
#include <vector>

// The rates used everywhere: 25,5 (code "255"), 24, 14, 10, and 0 % under
// code "90" (a rate row that the zero-row rule keeps).
class AlvTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        gRahayksikko = QStringLiteral("EURO");
        TyhjennaAlvRivit();
        gAlvRiviLisays = gNettoRivitLisatty = gNettoRiviLaskuri = gNettoKirjausKesken = 0;
        gAlvRiviOdottaa = 0;
        gKausiveroPvkt.clear();
        const std::vector<std::pair<const char*, const char*>> tilit = {
            {"1760", "OA24"},  {"1761", "OA255"}, {"1762", "OA14"},  {"1763", "OA10"}, {"1764", "OA90"},
            {"1770", "YV"},    {"1910", ""},      {"2930", "MA24"},  {"2931", "MA255"}, {"2932", "MA14"},
            {"2933", "MA10"},  {"2934", "MA90"},  {"2939", "MA17"},  {"2940", "AV"},   {"2950", "YS"},
            {"2960", "PS"},    {"3000", "AMN24"}, {"3001", "AMN255"}, {"4000", "AON24"}, {"4001", "AON255"},
            {"4002", "AON14"}, {"4003", "AON10"}, {"4004", "AON90"}, {"4005", "AON33"}, {"4006", "AON17"},
            {"5000", ""}};
        for (const auto& [n, k] : tilit)
            kp.LisaaTili(QString::fromLatin1(n), QStringLiteral("Tili ") + QString::fromLatin1(n), QString::fromUtf8(k));
        kp.suljeDb();
        Kannat({{"255", 25.5}, {"24", 24}, {"14", 14}, {"10", 10}, {"90", 0}});
        taulu = UusiPvk(QStringLiteral("tammikuu"));
        istunto().AsetaPvk(taulu);
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        istunto().AsetaNykyinenRivi(-1);
    }

    void Kannat(const std::vector<std::pair<QVariant, QVariant>>& kannat)
    {
        db().Suorita(QStringLiteral("DELETE FROM ALVkannat"));
        for (const auto& [k, p] : kannat)
            db().Suorita(QStringLiteral("INSERT INTO ALVkannat (Koodi, Prosentti, Rivijarjestys) VALUES (?, ?, ?)"),
                         {k, p, db().SeuraavaAvain(QStringLiteral("ALVkannat"))});
    }

    // Keys a row at the end (through the committed-row upkeep) and makes it current.
    qint64 Kirjaa(const PvkRivi& r)
    {
        const qint64 a = LisaaRivi(istunto(), r);
        istunto().AsetaNykyinenRivi(a);
        return a;
    }
    // Rows of the open journal in stored order: "debet/kredit/summa/tunniste".
    QStringList Rivit()
    {
        QStringList l;
        for (const QVariantList& r : db().Rivit(QStringLiteral("SELECT Debet, Kredit, Summa, Tunniste FROM %1 ORDER BY %2")
                                                     .arg(Lainaa(taulu), Lainaa(kRivijarjestys))))
            l << QStringLiteral("%1/%2/%3/%4")
                     .arg(r[0].toString(), r[1].toString(), r[2].isNull() ? QString() : QString::number(r[2].toDouble(), 'f', 2),
                          r[3].toString());
        return l;
    }
    // Every field of every row with its key, as text.
    QStringList Kaikki()
    {
        QStringList l;
        for (const QVariantList& r :
             db().Rivit(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Lainaa(taulu), Lainaa(kRivijarjestys)))) {
            QStringList k;
            for (const QVariant& v : r) k << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            l << k.join(QLatin1Char('|'));
        }
        return l;
    }
    // One field of row `i` of the open journal.
    QVariant Kentta(int i, int kentta)
    {
        return db().Rivit(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Lainaa(taulu), Lainaa(kRivijarjestys)))[i][kentta];
    }
    qint64 Avain(int i)
    {
        return db().Rivit(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2").arg(Lainaa(taulu), Lainaa(kRivijarjestys)))[i][0].toLongLong();
    }
    // The month columns equal a recompute from the rows.
    void SaldotKuinUudelleenlaskettuna()
    {
        const auto ennen = Saldot();
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
        EXPECT_EQ(ennen, Saldot());
    }
    // Month debit minus credit of the open journal.
    double Kuukausi(const QString& tili)
    {
        return Saldo(tili, istunto().DebetKentta()) - Saldo(tili, istunto().KreditKentta());
    }
    void Asetus(const QString& tiedosto, const QString& rivi) { se_KirjoitaTiedosto(kp.yritysKansio() + tiedosto, rivi); }

    QString taulu;
};

// The message texts shown, without titles.
inline QStringList Viestit(SkriptatutVastaukset& ui)
{
    QStringList l;
    for (const auto& n : ui->Naytetyt()) l << n.teksti;
    return l;
}
