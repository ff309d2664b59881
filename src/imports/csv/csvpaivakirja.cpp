#include "imports/csv/csvpaivakirja.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "company/yritysovi.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "output/csvyhdistys.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>

namespace {

Lukutulos CsvEra(const std::vector<Kentta>& kentat, const CsvRivilahde& rivit, const QString& polku,
                 const QString& erotin, const QStringList& liita, const QStringList& liita2)
{
    // Where each field of the table lands in a journal row (-1: not a journal field).
    std::vector<int> paikka;
    for (const Kentta& k : kentat) {
        int i = kPvkKenttia - 1;
        while (i >= 0 && PvkKenttaNimet()[i].compare(k.nimi, Qt::CaseInsensitive) != 0) --i;
        paikka.push_back(i);
    }
    Tuontiera era;
    era.lahde = QStringLiteral("CSV-päiväkirja");
    era.polku = polku;
    era.tahdet = true;
    era.syy = QStringLiteral("yhdistä csv-päiväkirja");
    PvkRivi rivi;
    const auto virhe = LueCsvRivit(kentat, rivit, erotin, liita, liita2, [&](qint64 nro, std::vector<QVariant>& arvot) {
        rivi.fill(QVariant());
        for (size_t j = 0; j < arvot.size(); ++j)
            if (paikka[j] >= 0) rivi[paikka[j]] = std::move(arvot[j]);
        era.pakatut.Lisaa(rivi, nro);
    });
    if (virhe) return TuontiVirhe{polku, virhe->rivi, virhe->syy};
    return era;
}

}  // namespace

Lukutulos CsvPaivakirjaEra(const std::vector<Kentta>& kentat, const QString& polku, const QString& erotin,
                           const QStringList& liita, const QStringList& liita2)
{
    Rivilukija lukija(polku);
    return CsvEra(kentat, [&](QString& r) { return lukija.Seuraava(r); }, polku, erotin, liita, liita2);
}

Lukutulos CsvPaivakirjaEra(const std::vector<Kentta>& kentat, const QStringList& rivit, const QString& polku,
                           const QString& erotin, const QStringList& liita, const QStringList& liita2)
{
    return CsvEra(kentat, ListanRivit(rivit), polku, erotin, liita, liita2);
}

void YhdistaCsvPaivakirja(Kirjanpitoistunto& istunto)
{
    struct Lippu {
        Lippu() { gPvkTuontiKaynnissa = -1; }
        ~Lippu() { gPvkTuontiKaynnissa = 0; }
    } lippu;
    CsvYhdistysLomake lomake = CsvOletusKuvaus(PvkKenttaNimet());
    if (!NaytaCsvYhdistysIkkuna(lomake)) {
        MsgBox(QStringLiteral("CSV-tiedoston yhdistämisikkuna ei ole käytettävissä."), vbExclamation);
        return;
    }
    try {
        if (lomake.tag == QLatin1String("aja") && !lomake.tiedosto.isEmpty() && QFileInfo(lomake.tiedosto).isFile()) {
            TarkistaYrityksenTiedosto(lomake.tiedosto);
            const Lukutulos luettu = CsvPaivakirjaEra(istunto.db().Kentat(istunto.PvkTaulu()), lomake.tiedosto,
                                                      lomake.erotin, lomake.liita, lomake.liita2);
            if (const auto* v = std::get_if<TuontiVirhe>(&luettu)) {
                MsgBox(v->Viesti(), vbExclamation);
                TaydennaTahdetTahanPaivakirjaan(istunto);
            } else {
                KirjaaTuontiera(istunto, std::get<Tuontiera>(luettu));
            }
        } else {
            TaydennaTahdetTahanPaivakirjaan(istunto);
        }
        istunto.AsetaNykyinenRivi(-1);
    } catch (...) {
        const Virhe v = VirheKiinniOtetusta(std::current_exception());
        MsgBox(v.viesti + QStringLiteral("\nPäiväkirjaan ei kirjoitettu mitään."), vbExclamation);
    }
}
