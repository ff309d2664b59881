#pragma once
// The VAT fixture with gross, reverse-charge and VAT-free accounts beside
// the rates' VAT accounts, the recording printer and the setting files of
// the VAT postings.
#include "alv_apu.h"

#include "common/globals.h"
#include "output/tulostustyo.h"
#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"

class Alv2Testi : public AlvTesti {
protected:
    void SetUp() override
    {
        const std::pair<const char*, const char*> tilit[] = {
            {"3010", "AMB24"}, {"3011", "AMB255"}, {"4010", "AOB24"}, {"4011", "AOB14"}, {"4012", "AOB10"},
            {"4020", "YHV24"}, {"4021", "YHS24"},  {"4022", "PHV14"}, {"4023", "TUV10"}, {"4024", "TUS24"},
            {"4025", "RHV255"}, {"1771", "PV"},    {"1772", "TV"},    {"1773", "RV"},    {"2961", "TS"},
            {"2962", "RS"},     {"3100", "YM"}};
        for (const auto& [n, k] : tilit)
            kp.LisaaTili(QString::fromLatin1(n), QStringLiteral("Tili ") + QString::fromLatin1(n), QString::fromLatin1(k));
        AlvTesti::SetUp();
        tallennin = &AsetaTallennin();
        gEiTulostinKysymysta = -1;
        gYrityksenNimi = QStringLiteral("Testi Oy");
        Asetus(QStringLiteral("alvtlaji.oma"), QStringLiteral("txtTositelaji = ALV"));
    }
    void TearDown() override
    {
        gEiTulostinKysymysta = 0;
        AsetaTulostinvalinnanNayttaja(nullptr);
        AsetaTulostin(nullptr);
        AlvTesti::TearDown();
    }
    // A keyed row against the bank 1910 on the given side; `pvm` "" keeps the default.
    void Kirjaa(const char* tili, bool debet, double summa, const QString& pvm = QString(), QVariant nro = 1)
    {
        PvkRivi r = Rivi(nro, "", debet ? tili : "1910", debet ? "1910" : tili, summa);
        if (!pvm.isEmpty()) r[kPaivamaara] = pvm;
        AlvTesti::Kirjaa(r);
    }
    using AlvTesti::Kirjaa;
    // Empties the journal, balances recomputed.
    void Tyhjenna()
    {
        db().Suorita(QStringLiteral("DELETE FROM %1").arg(Lainaa(taulu)));
        PaivitaKaikkiSaldot(istunto(), QStringLiteral("käsketään valikosta"));
    }
    // Rows with the mark: "debet/kredit/summa".
    QStringList Merkityt(const QString& merkki)
    {
        QStringList l;
        for (const QString& r : Rivit())
            if (r.endsWith(QLatin1Char('/') + merkki)) l << r.left(r.size() - 2);
        return l;
    }
    Tallennin* tallennin = nullptr;
};
