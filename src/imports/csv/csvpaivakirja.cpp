/*
 * Reads a CSV journal into one batch of packed rows and posts it to the open journal. A file and a
 * list of lines in memory are both wrapped as a line source for the same routine, which returns
 * either the whole batch or an error with its line and reason. The window routine reads everything
 * before it posts, so a bad line stops the import before the posting begins.
 */
#include "imports/csv/csvpaivakirja.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "company/yritysovi.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "output/csvyhdistys.h"
#include "platform/db/valmislause.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>

namespace {

Lukutulos CsvEra(const std::vector<Kentta>& kentat, const CsvUtf8Rivilahde& rivit, const QString& polku,
                 const QString& erotin, const QStringList& liita, const QStringList& liita2)
{
    // Where each field of the table lands in a journal row (-1: not a journal field).
    std::vector<int> paikka;
    // Names are compared without regard to case, and the result keeps the order of `kentat`, so
    // one index serves both the field and its value.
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
    // Each line's values go straight into the packed rows, typed: the
    // amount in cents, the texts as the insert binds them.
    PvkArvot rivi;
    QVariant varasto;
    const auto virhe = LueCsvRivitUtf8(kentat, rivit, erotin, liita, liita2, [&](qint64 nro, std::vector<CsvArvo>& arvot) {
        // The row is reused from line to line; without clearing it, a journal field that the table
        // lacks or the line leaves out could keep an old value.
        rivi.fill(PvkArvo());
        for (size_t j = 0; j < arvot.size(); ++j) {
            if (paikka[j] < 0) continue;
            const CsvArvo& c = arvot[j];
            PvkArvo& a = rivi[size_t(paikka[j])];
            a = PvkArvo();
            switch (c.laji) {
            case CsvArvo::Laji::Null: break;
            case CsvArvo::Laji::Teksti: a = PvkArvo::TekstiArvo(c.teksti); break;
            case CsvArvo::Laji::Kokonaisluku:
                a.laji = PvkArvo::Laji::Kokonaisluku;
                a.kokonais = c.kokonais;
                break;
            case CsvArvo::Laji::Luku:
                a.laji = PvkArvo::Laji::Luku;
                a.luku = c.luku;
                // An amount is kept as the cents the posting stores.
                if (paikka[j] == kSumma) a = SummaSentteinaArvo(a, varasto);
                break;
            }
        }
        era.pakatut.LisaaArvot(rivi, nro);
    });
    // An error drops the whole batch, including the lines already packed.
    if (virhe) return TuontiVirhe{polku, virhe->rivi, virhe->syy};
    return era;
}

}  // namespace

Lukutulos CsvPaivakirjaEra(const std::vector<Kentta>& kentat, const QString& polku, const QString& erotin,
                           const QStringList& liita, const QStringList& liita2)
{
    // The reader is held by reference in the line source, which is fine because the batch is
    // complete before this function returns.
    Rivilukija lukija(polku);
    return CsvEra(kentat, [&](std::string_view& r) { return lukija.SeuraavaUtf8(r); }, polku, erotin, liita, liita2);
}

Lukutulos CsvPaivakirjaEra(const std::vector<Kentta>& kentat, const QStringList& rivit, const QString& polku,
                           const QString& erotin, const QStringList& liita, const QStringList& liita2)
{
    qsizetype seuraava = 0;
    // The view handed out points into this buffer, so it lives outside the lambda and a line is
    // valid only until the next one is asked for.
    std::string utf8;
    return CsvEra(
        kentat,
        [&](std::string_view& r) {
            if (seuraava >= rivit.size()) return false;
            TekstinUtf8(rivit[seuraava++], utf8);
            r = utf8;
            return true;
        },
        polku, erotin, liita, liita2);
}

void YhdistaCsvPaivakirja(Kirjanpitoistunto& istunto)
{
    // The flag is -1 from before the window opens and returns to 0 on every way out, also on the
    // early return and after an exception.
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
        // Anything but a run order with an existing file skips the import and goes to the last
        // branch.
        if (lomake.tag == QLatin1String("aja") && !lomake.tiedosto.isEmpty() && QFileInfo(lomake.tiedosto).isFile()) {
            TarkistaYrityksenTiedosto(lomake.tiedosto);
            const Lukutulos luettu = CsvPaivakirjaEra(istunto.db().Kentat(istunto.PvkTaulu()), lomake.tiedosto,
                                                      lomake.erotin, lomake.liita, lomake.liita2);
            // A read error is an ordinary result here, not an exception: it is shown, and the
            // journal still gets the same call as when no import was run.
            if (const auto* v = std::get_if<TuontiVirhe>(&luettu)) {
                MsgBox(v->Viesti(), vbExclamation);
                TaydennaTahdetTahanPaivakirjaan(istunto);
            } else {
                KirjaaTuontiera(istunto, std::get<Tuontiera>(luettu));
            }
        } else {
            TaydennaTahdetTahanPaivakirjaan(istunto);
        }
        // Reached after a posting, a read error and a form that was not run; an exception passes
        // it by, so the current row then stays.
        istunto.AsetaNykyinenRivi(-1);
    } catch (...) {
        const Virhe v = VirheKiinniOtetusta(std::current_exception());
        // The message promises that nothing was written, so a step added to the block above must
        // leave the journal unchanged when it throws.
        MsgBox(v.viesti + QStringLiteral("\nPäiväkirjaan ei kirjoitettu mitään."), vbExclamation);
    }
}
