#include "taxaccount/formALVruutu.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "output/fontit.h"
#include "output/formTuloste.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/paaikkunarunko.h"
#include "vat/alvtarkistustuloste.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

namespace {
long KoonVaihe(int koko)
{
    return koko == 10 ? 735 : 730 + koko;  // 6…9 → 736…739
}
}  // namespace

formALVruutu::formALVruutu(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("formALVruutu"));
    setWindowTitle(QStringLiteral("ALV-tuloste kuvaruudulle"));
    listTuloste = LuoKontrolli<QListWidget>(this, QStringLiteral("listTuloste"));

    QMenuBar* mb = Valikkorivi();
    QMenu* tiedosto = Valikko(QStringLiteral("menuTiedosto"), QStringLiteral("&Tiedosto"), mb);
    mb->addMenu(tiedosto);
    connect(Kohta(tiedosto, QStringLiteral("menuTiedostoSuljeIkkuna"), QStringLiteral("&Sulje ikkuna")),
            &QAction::triggered, this, &formALVruutu::menuTiedostoSuljeIkkuna_Click);
    tiedosto->addSeparator()->setObjectName(QStringLiteral("menuTiedostoSeparator1"));
    PaaikkunanKohta(tiedosto, "menuTiedostoLopeta", "&Lopeta", 741);

    QMenu* muokkaa = Valikko(QStringLiteral("menuMuokkaa"), QStringLiteral("&Muokkaa"), mb);
    mb->addMenu(muokkaa);
    QMenu* fontti = Valikko(QStringLiteral("menuMuokkaaFont"), QStringLiteral("&Kirjasinkoko"), muokkaa);
    muokkaa->addMenu(fontti);
    const char* koot[] = {"&6", "&7", "&8", "&9", "1&0"};
    for (int koko = 6; koko <= 10; ++koko) {
        QAction* a = Kohta(fontti, QStringLiteral("menuMuokkaaFont%1").arg(koko), QString::fromLatin1(koot[koko - 6]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, koko] { menuMuokkaaFont_Click(koko); });
    }
    LisaaPaaikkunanValikot(mb);

    KielelleFormi(this);
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - formALVruutu"));
}

void formALVruutu::Nayta(const QStringList& rivit, const QString& otsikko)
{
    listTuloste->clear();
    listTuloste->addItems(rivit);
    setWindowTitle(otsikko);
    Show();
    AsetaIkkunanTila(this, vbNormal);
    QWidget* kehys = Kehysikkuna(this);
    if (PaaikkunaRunko* p = Paaikkuna())
        kehys->setGeometry(kehys->x(), 0, kehys->width(), TwipeistaPikseleiksi(p->ScaleHeight()));
    else
        kehys->move(kehys->x(), 0);
    activateWindow();
    listTuloste->setFocus();
}

void formALVruutu::resizeEvent(QResizeEvent* e)
{
    Tyoikkuna::resizeEvent(e);
    Suojaa(730, QString(), QStringLiteral("Form_Resize"), [&] { listTuloste->setGeometry(0, 0, width(), height()); });
}

void formALVruutu::menuMuokkaaFont_Click(int koko)
{
    Suojaa(KoonVaihe(koko), QString(), QStringLiteral("menuMuokkaaFont%1_Click").arg(koko), [&] {
        PoistaFonttiPukit(this);
        if (auto* a = qobject_cast<QAction*>(KontrolliOlio(this, QStringLiteral("menuMuokkaaFont%1").arg(koko))))
            a->setChecked(true);
        QFont f = listTuloste->font();
        f.setPointSize(koko);
        listTuloste->setFont(f);
        listTuloste->update();
    });
}

void formALVruutu::menuTiedostoSuljeIkkuna_Click()
{
    Suojaa(742, QString(), QStringLiteral("menuTiedostoSuljeIkkuna_Click"), [&] { Unload(this); });
}

QString formALVruutu::listTuloste_QueryItem(int indeksi) const
{
    QString teksti;
    Suojaa(731, QString(), QStringLiteral("listTuloste_QueryItem"), [&] {
        if (indeksi >= 0 && indeksi < gNaytettavatRivit.size()) teksti = gNaytettavatRivit.at(indeksi);
    });
    return teksti;
}

void NaytaALVruudulla(const QStringList& rivit, const QString& otsikko)
{
    Lataa<formALVruutu>()->Nayta(rivit, otsikko);
}
