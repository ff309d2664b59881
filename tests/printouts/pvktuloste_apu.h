#pragma once
// The open journal the printout tests share: "pvk01_tammikuu" with a
// three-row voucher, a row with both accounts, vouchers 7 "A" and 7 "B", a
// type " A " with blanks, a long text, 1 234 567,89 and a text with "'", ";"
// and a TAB; and explicit column models.
#include "journal/pvk_apu.h"

#include "journal/saldot.h"
#include "output/tulostustyo.h"
#include "platform/system/tekstitiedosto.h"
#include "printouts/pvksarakkeet.h"
#include "support/skripti.h"

class PvkTulosteTesti : public PvkTesti {
protected:
    void SetUp() override
    {
        PvkTesti::SetUp();
        gPvkSaraJakaja = 200;
        gPvkSaraKerroinTeksti = 2.1;
        gPvkSaraKerroinPap = 1;
        gYrityksenNimi = QStringLiteral("Testi Oy");
        gYritysKansio = kp.yritysKansio().chopped(1);
        gTilikausiTietokanta = QStringLiteral("kausi.qop");
        Tilit({QStringLiteral("1910"), QStringLiteral("2939"), QStringLiteral("3000"), QStringLiteral("4000")});
        taulu = UusiPvk(QStringLiteral("tammikuu"));
        istunto().AsetaPvk(taulu);
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
    }

    void Kirjaa(QVariant nro, const QString& laji, const QString& d, const QString& k, QVariant summa,
                const QString& selite = QString())
    {
        LisaaRivi(istunto(), Rivi(nro, laji, d, k, summa, selite));
    }
    // The fixture journal.
    void Kiinnike()
    {
        Kirjaa(1, QString(), QStringLiteral("1910"), QStringLiteral("****"), 124.0, QStringLiteral("Myynti"));
        Kirjaa(1, QString(), QStringLiteral("****"), QStringLiteral("3000"), 100.0);
        Kirjaa(1, QString(), QStringLiteral("****"), QStringLiteral("2939"), 24.0);
        Kirjaa(2, QString(), QStringLiteral("4000"), QStringLiteral("1910"), 1234567.89,
               QStringLiteral("Pitkä selite joka ei mahdu"));
        Kirjaa(7, QStringLiteral("A"), QStringLiteral("4000"), QStringLiteral("1910"), 10.5,
               QStringLiteral("O'Brien; a\tb"));
        Kirjaa(7, QStringLiteral(" A "), QStringLiteral("4000"), QStringLiteral("1910"), 1.0);
        Kirjaa(7, QStringLiteral("B"), QStringLiteral("4000"), QStringLiteral("1910"), 2.0);
    }

    // Visible columns 0, 1, 5, 7, 8, 9 with the widths 400, 800, 2000, 600, 600, 1400.
    static PvkSarakkeet Esimerkki()
    {
        PvkSarakkeet s;
        for (auto& c : s) c = {false, 500};
        s[0] = {true, 400};
        s[1] = {true, 800};
        s[5] = {true, 2000};
        s[7] = {true, 600};
        s[8] = {true, 600};
        s[9] = {true, 1400};
        return s;
    }
    // Every column 0..9 visible at 600 twips.
    static PvkSarakkeet Kaikki()
    {
        PvkSarakkeet s;
        for (int i = 0; i < 11; ++i) s[i] = {i < 10, 600};
        return s;
    }

    QString Tiedosto(const QString& nimi) { return kp.yritysKansio() + nimi; }
    QStringList Lue(const QString& polku) { return LueRivit(polku); }

    QString taulu;
};
