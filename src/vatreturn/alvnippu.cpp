/*
 * Runs the ticked VAT actions in a fixed order by handing their names to the action dispatcher.
 * While the run lasts, its values are reachable through a file-level pointer, and code that asks
 * for the periodic return's options gets the batch's instead of the dialog's. A guard object
 * clears the pointer and the flags at the end. An action that is not available throws, which ends
 * the run at that point.
 */
#include "vatreturn/alvnippu.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "platform/forms/toiminnot.h"
#include "vat/alvglobaalit.h"
#include "vatreturn/formALVminne.h"

#include <QRegularExpression>
#include <cmath>

// AjaAlvNippu picks entries by fixed index, and the first three must line up with its list of
// postings, so moving an entry makes another tick box start it.
const char* const kAlvNippuToiminnot[8] = {
    "OikaiseBruttokirjaukset",       "OikaiseYhteisohankinnat", "TeeALVlaskelmakirjaus2010",
    "TeeALVlaskelma2010",            "MaksulappuVerotilillePaivakirjasta",
    "ALVtarkistusPaperille",         "ALVbruttokirjaustenTarkistustuloste",
    "alvKonekielinenKausiveroilmoitus2010"};

namespace {

// Borrowed, not owned: it points at the caller's values, which have to outlive the run.
const AlvNippuArvot* gNippu = nullptr;

// Puts the batch flags back however the run ends.
struct NippuLiput {
    explicit NippuLiput(const AlvNippuArvot& a) { gNippu = &a; }
    ~NippuLiput()
    {
        gNippu = nullptr;
        gAlvNippuAjo = 0;
        gEiTulostinKysymysta = 0;
    }
};

// Turns a false result into an exception, so no later action starts after a missing one.
void aja(const QString& nimi, const QString& argumentti = QString())
{
    if (!SuoritaToiminto(nimi, argumentti))
        throw Virhe(0, QStringLiteral("Toiminto ei ole käytettävissä: ") + nimi);
}

void ajaKertaa(int n, const QString& nimi, const QString& argumentti)
{
    for (int i = 0; i < n; ++i) aja(nimi, argumentti);
}

QString kaksi(int n) { return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0')); }

}  // namespace

// "2.5 kpl" gives 3, "2,6" gives 2 because the match stops at the comma, and 1000000 or more gives
// 1, which also keeps the rounded value within int.
int AlvNippuKopiot(const QString& teksti)
{
    static const QRegularExpression luku(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = luku.match(teksti);
    if (!m.hasMatch()) return 1;
    const double x = m.captured(1).toDouble();
    if (!(x < 1e6)) return 1;
    const long n = std::lround(x);
    return n <= 0 ? 1 : int(n);
}

// For the company folder "Esimerkki" and March 2025 the name is "Esim2503"; a first line
// "C:/a/vanha.100" then gives "C:/a/Esim2503.100", and the company copy is "alv2503.oma".
AlvNippuNimet AlvNippuTiedostonimet(const QString& tyvialv, const QString& yritys, int vuosi, int kk,
                                    const QString& lokaali)
{
    const QString vvkk = kaksi(vuosi) + kaksi(kk);
    const QString alku = yritys.left(4);
    AlvNippuNimet n;
    n.varmKop = QStringLiteral("alv") + vvkk + QStringLiteral(".oma");
    if (!tyvialv.isEmpty()) {
        const int kauttaviiva = tyvialv.lastIndexOf(QLatin1Char('/'));
        const QString kansio = kauttaviiva < 0 ? QString() : tyvialv.left(kauttaviiva);
        n.tiedosto = kansio + QLatin1Char('/') + alku + vvkk + tyvialv.right(4);
    } else {
        QString l = lokaali;
        while (l.endsWith(QLatin1Char('/'))) l.chop(1);
        n.tiedosto = l + QStringLiteral("/ilmoitin/") + alku + vvkk + QStringLiteral(".100");
    }
    return n;
}

// These conditions have to match the paper choices in AjaAlvNippu, or an action would print
// without the printer having been asked. The spelling differs: "paperille" for the periodic
// return, "paperi" for the gross check.
bool AlvNippuTulostaa(const AlvNippuArvot& a)
{
    return (a.brutto && a.bruttoPaperille) || (a.euRak && a.euRakPaperille) || (a.alvLask && a.alvLaskPaperille) ||
           (a.kausi && a.kausiKohde == QStringLiteral("paperille")) || a.lappu || (a.tark && a.tarkPaperille) ||
           (a.brTark && a.brTarkKohde == QStringLiteral("paperi"));
}

// The flag is tested because the pointer is set earlier: while the window's values are saved and
// the balances refreshed, the batch does not yet count as running.
const AlvNippuArvot* KaynnissaOlevaNippu() { return gAlvNippuAjo == -1 ? gNippu : nullptr; }

KausiveroValinnat KaytettavatKausiveroValinnat()
{
    // The payer message and the first-return marking stay the destination
    // dialog's (loaded hidden with its saved state during a batch).
    KausiveroValinnat v = AlvMinne().Valinnat();
    const AlvNippuArvot* n = KaynnissaOlevaNippu();
    if (!n) return v;
    v.huojennus = n->valinnat.huojennus;
    v.huojennusSyy = n->valinnat.huojennusSyy;
    v.huojennusTeksti = n->valinnat.huojennusTeksti;
    v.maksuperuste = n->valinnat.maksuperuste;
    v.leikepoyta = n->valinnat.leikepoyta;
    v.selain = n->valinnat.selain;
    // Taken from the batch itself, not from its `valinnat`.
    v.kirjausketju = n->kirjausketju;
    return v;
}

bool AjaAlvNippu(const AlvNippuArvot& a, const AlvNippuKutsut& k)
{
    // Declared outside the guarded block, so the flags are cleared after success, a cancelled
    // printer and a failure alike.
    NippuLiput liput(a);
    const auto nimi = [](int i) { return QString::fromLatin1(kAlvNippuToiminnot[i]); };
    bool tulostin = false;
    const bool ok = Suojaa(5912, QStringLiteral("frmALVnippu"), QStringLiteral("cmdOK_Click"), [&] {
               // Both calls come before the flag is set, and their effect stays even when the
               // printer question is then cancelled.
               if (k.tallenna) k.tallenna();
               if (k.paivitaSaldot) k.paivitaSaldot();
               gAlvNippuAjo = -1;
               // The printer is asked once, and only when something goes to
               // paper; a run to the screen, a file or the clipboard asks nothing.
               if (AlvNippuTulostaa(a)) {
                   // A missing callback counts as a cancelled printer.
                   tulostin = k.aloitaTulostus && k.aloitaTulostus();
                   if (!tulostin) return;
                   gEiTulostinKysymysta = -1;
               } else {
                   tulostin = true;
               }

               // The postings: printed N times, posted once (a repeated call finds its rows).
               const struct {
                   bool paalla, paperille;
                   const QString& kpl;
               } kirjaukset[] = {{a.brutto, a.bruttoPaperille, a.bruttoKpl},
                                 {a.euRak, a.euRakPaperille, a.euRakKpl},
                                 {a.alvLask, a.alvLaskPaperille, a.alvLaskKpl}};
               for (int i = 0; i < 3; ++i) {
                   const auto& t = kirjaukset[i];
                   if (!t.paalla) continue;
                   ajaKertaa(t.paperille ? AlvNippuKopiot(t.kpl) : 1, nimi(i),
                             t.paperille ? QStringLiteral("paperille") : QStringLiteral("ei paperille"));
               }
               if (a.kausi) {
                   const bool paperi = a.kausiKohde == QStringLiteral("paperille");
                   // The argument is three fields parted by tabs: a quarter on paper with
                   // `kirjausketju` set gives "paperille", "3" and "1".
                   ajaKertaa(paperi ? AlvNippuKopiot(a.kausiKpl) : 1, nimi(3),
                             a.kausiKohde + QLatin1Char('\t') + QString::number(a.jakso) + QLatin1Char('\t') +
                                 (a.kirjausketju ? QStringLiteral("1") : QStringLiteral("0")));
               }
               if (a.lappu) {
                   // The slip action is called once; its copy count travels in this global, which
                   // must be set before the call.
                   gAlvNippuLappuKpl = AlvNippuKopiot(a.lappuKpl);
                   aja(nimi(4));
               }
               if (a.tark) {
                   if (!a.tarkPaperille) {
                       aja(QStringLiteral("ALVtarkistusRuudulle"));
                   } else {
                       // Each copy is closed as a print document of its own.
                       for (int i = AlvNippuKopiot(a.tarkKpl); i > 0; --i) {
                           aja(nimi(5));
                           if (k.lopetaAsiakirja) k.lopetaAsiakirja();
                       }
                   }
               }
               if (a.brTark)
                   ajaKertaa(a.brTarkKohde == QStringLiteral("paperi") ? AlvNippuKopiot(a.brTarkKpl) : 1, nimi(6),
                             a.brTarkKohde);
               if (a.kone) aja(nimi(7), QStringLiteral("tästä päiväkirjasta\tnippu"));
           });
    return ok && tulostin;
}
