/*
 * Shows a listing from a text file in a window and builds the menus above it. The constructor
 * creates the list control and the window's own menus, then adds the main window's menus through
 * builders that other listing windows can call too. Items belonging to the main window pass their
 * name to one shared doer, held in this unit, which has to be set before the menus are built. A
 * chosen text size is applied at once and written to a file, and each resize reads it back from
 * there. Listing lines are fetched singly by computing their position in the file.
 */
#include "output/formTuloste.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "output/fontit.h"
#include "output/mahtuen.h"
#include "output/tulostusasetukset.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/tekstinakyma.h"
#include "platform/system/koodisivu.h"
#include "platform/system/tekstitiedosto.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace {
// Holds the one doer that the menu items share. As a function-local static it is built at the
// first call, so setting it does not depend on the initialisation order of other units. Until then
// it is an empty std::function, which tests as false.
FormTulosteenToiminnot& Toiminnot()
{
    static FormTulosteenToiminnot t;
    return t;
}

QString Fontruu()
{
    return OhjelmanTiedosto(QStringLiteral("fontruu.oma"));
}

// Steps of the size items, by size.
long KoonVaihe(int koko)
{
    // Sizes 6 and 11 to 14 have no case of their own and share 736.
    switch (koko) {
    case 7: return 737;
    case 8: return 738;
    case 9: return 739;
    case 10: return 735;
    default: return 736;
    }
}

// One row of a menu table: object name, UTF-8 text with its & mnemonic, and the number handed to
// Suojaa when the item is clicked.
struct Kohdat {
    const char* nimi;
    const char* teksti;
    long vaihe;
};
}  // namespace

// Items already built keep the enabled state they got then, so a doer set later does not wake
// greyed ones. Replacing one doer with another does reach existing items, as each click looks the
// doer up again.
void AsetaFormTulosteenToiminnot(FormTulosteenToiminnot toiminnot)
{
    Toiminnot() = std::move(toiminnot);
}

// The object name matters beyond display: the doer receives it as the command, and
// menuMuokkaaFont_Click finds its size item by it.
QAction* Kohta(QMenu* valikko, const QString& nimi, const QString& teksti)
{
    QAction* a = valikko->addAction(teksti);
    a->setObjectName(nimi);
    return a;
}

// The menu is only created here, owned by `vanhempi`; the caller still has to put it in place with
// addMenu.
QMenu* Valikko(const QString& nimi, const QString& teksti, QWidget* vanhempi)
{
    auto* m = new QMenu(teksti, vanhempi);
    m->setObjectName(nimi);
    return m;
}

QAction* PaaikkunanKohta(QMenu* m, const char* nimi, const char* teksti, long vaihe)
{
    QAction* a = Kohta(m, QString::fromLatin1(nimi), QString::fromUtf8(teksti));
    a->setEnabled(bool(Toiminnot()));
    const QString n = a->objectName();
    // Name and number are captured by value because the handler outlives this call.
    QObject::connect(a, &QAction::triggered, a, [n, vaihe] {
        Suojaa(vaihe, QString(), n + QStringLiteral("_Click"), [&] {
            // Tested again at the click, since the doer may have been replaced by an empty one
            // after the item was enabled; calling an empty std::function throws.
            if (Toiminnot())
                Toiminnot()(n);
        });
    });
    return a;
}

void LisaaPaaikkunanValikot(QMenuBar* mb)
{
    auto PaaikkunanKohdaksi = [](QMenu* m, const Kohdat& k) { PaaikkunanKohta(m, k.nimi, k.teksti, k.vaihe); };
    QMenu* tyovaihe = Valikko(QStringLiteral("menuTyovaihe"), QStringLiteral("Työ&vaihe"), mb);
    mb->addMenu(tyovaihe);
    const Kohdat vaiheet[] = {
        {"menuTyovaiheOma", "&Omien tietojen määritys", 744},
        {"mnuYrityksenPerustiedot", "&Yrityksen perustiedot", 0},
        {"menuTyovaiheTpr", "Tilinpäätös&rungon muokkaus", 747},
        {"menuTyovaiheTka", "&Tilikartan muokkaus", 746},
        {"menuTyovaiheAva", "Tämän kauden tilin&avaus", 743},
        {"menuTyovaihePvk", "&Päiväkirjan kirjaus", 745},
    };
    for (const Kohdat& k : vaiheet)
        PaaikkunanKohdaksi(tyovaihe, k);

    QMenu* yritys = Valikko(QStringLiteral("menuYritys"), QStringLiteral("&Yritys"), mb);
    mb->addMenu(yritys);
    PaaikkunanKohdaksi(yritys, {"menuYritysVaihdaTilikausi", "Vaihda &tilikausi", 749});
    PaaikkunanKohdaksi(yritys, {"menuYritysVaihda", "Vaihda &yritys", 748});

    QMenu* ikkuna = Valikko(QStringLiteral("menuIkkuna"), QStringLiteral("&Ikkuna"), mb);
    mb->addMenu(ikkuna);
    const Kohdat jarjestykset[] = {
        {"menuIkkunaLimittain", "&Limittäin", 733},
        {"menuIkkunaVierekkain", "&Vierekkäin", 734},
        {"menuIkkunaJarjesta", "&Järjestä kuvakkeet", 732},
    };
    // Pairs with `jarjestykset` by index, so both arrays must keep the same order and length. The
    // values skip 2: the third item, menuIkkunaJarjesta, calls Arrange(3).
    const int tavat[] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        const Kohdat k = jarjestykset[i];
        const int tapa = tavat[i];
        // These items act on the main window directly instead of through the doer, so they are not
        // greyed without one. The copied `k` holds pointers to string literals, which outlast the
        // local array.
        QObject::connect(Kohta(ikkuna, QString::fromLatin1(k.nimi), QString::fromUtf8(k.teksti)), &QAction::triggered, mb,
                [k, tapa] {
                    Suojaa(k.vaihe, QString(), QString::fromLatin1(k.nimi) + QStringLiteral("_Click"), [&] {
                        if (PaaikkunaRunko* p = Paaikkuna())
                            p->Arrange(tapa);
                    });
                });
    }

    QMenu* ohje = Valikko(QStringLiteral("menuOhje"), QStringLiteral("&Ohje"), mb);
    mb->addMenu(ohje);
    PaaikkunanKohdaksi(ohje, {"mnuOhjeRizaziv", "&Etätuki", 0});
    PaaikkunanKohdaksi(ohje, {"mnuAvaaOhjekirjaNetista", "Avaa &ohjekirja", 0});
    PaaikkunanKohdaksi(ohje, {"mnuTukisivutNetissa", "Tukisivut &netissä", 0});
    PaaikkunanKohdaksi(ohje, {"mnuPaivitaOhjelmaNetista", "&Päivitä ohjelma netistä", 0});
    ohje->addSeparator()->setObjectName(QStringLiteral("menuOhjeSeparator1"));
    PaaikkunanKohdaksi(ohje, {"menuOhjeTietoja", "&Tietoja Tamlor Kirjanpidosta ...", 740});
}


formTuloste::formTuloste(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("formTuloste"));
    setWindowTitle(QStringLiteral("Tuloste kuvaruudulle"));
    listTuloste = LuoKontrolli<Tekstinakyma>(this, QStringLiteral("listTuloste"));
    listTuloste->AsetaRiviIlmanValintaa(true);

    QMenuBar* mb = Valikkorivi();
    QMenu* tiedosto = Valikko(QStringLiteral("menuTiedosto"), QStringLiteral("&Tiedosto"), mb);
    mb->addMenu(tiedosto);
    connect(Kohta(tiedosto, QStringLiteral("menuTiedostoSuljeIkkuna"), QStringLiteral("&Sulje ikkuna")),
            &QAction::triggered, this, &formTuloste::menuTiedostoSuljeIkkuna_Click);
    tiedosto->addSeparator()->setObjectName(QStringLiteral("menuTiedostoSeparator1"));
    PaaikkunanKohta(tiedosto, "menuTiedostoLopeta", "&Lopeta", 741);

    QMenu* muokkaa = Valikko(QStringLiteral("menuMuokkaa"), QStringLiteral("&Muokkaa"), mb);
    mb->addMenu(muokkaa);
    QMenu* fontti = Valikko(QStringLiteral("menuMuokkaaFont"), QStringLiteral("&Kirjasinkoko"), muokkaa);
    muokkaa->addMenu(fontti);
    // From 10 on the mnemonic is the second digit, because 1 would be shared by five sizes; this
    // way all nine keys differ. The index is the size less 6, so size 6 takes koot[0] and size 14
    // takes koot[8].
    const char* koot[] = {"&6", "&7", "&8", "&9", "1&0", "1&1", "1&2", "1&3", "1&4"};
    for (int koko = 6; koko <= 14; ++koko) {
        QAction* a = Kohta(fontti, QStringLiteral("menuMuokkaaFont%1").arg(koko), QString::fromLatin1(koot[koko - 6]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, koko] { menuMuokkaaFont_Click(koko); });
    }
    LisaaPaaikkunanValikot(mb);

    KielelleFormi(this);
    if (gDebugTila)
        setWindowTitle(windowTitle() + QStringLiteral(" - formTuloste"));
    // Stretches the window from the left edge over the main window's inner width, keeping its top
    // and height. Without a main window the geometry stays as it was.
    if (PaaikkunaRunko* p = Paaikkuna())
        setGeometry(0, y(), TwipeistaPikseleiksi(p->ScaleWidth()), height());
}

void formTuloste::Tayta() { AlustaTulosteFormi(*listTuloste); }

// Changes only the size on a copy of the current font, so family and style stay. `koko` must be
// above zero, as Qt requires of a point size; resizeEvent checks this and the menu passes 6 to 14.
void formTuloste::AsetaKoko(double koko)
{
    QFont f = listTuloste->font();
    f.setPointSizeF(koko);
    listTuloste->setFont(f);
    listTuloste->update();
}

// Also the place where a stored size takes effect: the constructor does not read it, but the
// resize event Qt delivers when the window is first shown does.
void formTuloste::resizeEvent(QResizeEvent* e)
{
    Tyoikkuna::resizeEvent(e);
    Suojaa(730, QString(), QStringLiteral("Form_Resize"), [&] {
        listTuloste->setGeometry(0, 0, width(), height());
        const double koko = fe_yleisval(fe_LueEkaRivi(Fontruu()));
        // A value of zero or less leaves the present font alone.
        if (koko > 0)
            AsetaKoko(koko);
    });
}

void formTuloste::menuMuokkaaFont_Click(int koko)
{
    Suojaa(KoonVaihe(koko), QString(), QStringLiteral("menuMuokkaaFont%1_Click").arg(koko), [&] {
        PoistaFonttiPukit(this);
        // Qt toggles a checkable item when it is clicked, so choosing the size already ticked
        // would clear its tick; setting it here puts it back.
        if (auto* a = qobject_cast<QAction*>(KontrolliOlio(this, QStringLiteral("menuMuokkaaFont%1").arg(koko))))
            a->setChecked(true);
        AsetaKoko(koko);
        // Stored as a single line, such as "12", which is the form resizeEvent reads.
        KirjoitaRivit(Fontruu(), {QString::number(koko)});
    });
}

void formTuloste::menuTiedostoSuljeIkkuna_Click()
{
    Suojaa(742, QString(), QStringLiteral("menuTiedostoSuljeIkkuna_Click"), [&] { Unload(this); });
}

// Opens the file anew for each line and keeps no handle between calls. The result stays empty
// unless the read is reached.
QString formTuloste::listTuloste_QueryItem(int indeksi, int rivinPituus)
{
    QString rivi;
    Suojaa(731, QString(), QStringLiteral("listTuloste_QueryItem"), [&] {
        // Lines of a fixed length, each ended by CR LF.
        QFile f(gRuutuTiedosto);
        if (!f.open(QIODevice::ReadOnly))
            throw Virhe(virhe::TiedostoaEiLoydy, gRuutuTiedosto);
        // The 2 is the CR LF after each line: with lines of 80, index 3 starts at byte 82 * 3 =
        // 246. The cast comes before the multiplication, so the offset of a long listing does not
        // overflow an int.
        if (!f.seek(qint64(rivinPituus + 2) * indeksi))
            throw Virhe(virhe::LukuTiedostonLopunYli, gRuutuTiedosto);
        // Reads bytes, not characters, and leaves the CR LF out. The positions hold only while one
        // byte in the file stands for one character.
        rivi = PuraKoodisivulta(f.read(rivinPituus));
    });
    return rivi;
}
