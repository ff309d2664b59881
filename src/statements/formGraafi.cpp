#include "statements/formGraafi.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "output/formTuloste.h"
#include "output/tulostusasetukset.h"
#include "platform/printer/tulostin.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/tiimalasi.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QValueAxis>
#include <QVBoxLayout>

TpGraafiIkkuna::TpGraafiIkkuna(const QString& nimi, QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(nimi);
    nakyma_ = new QChartView(new QChart, this);
    nakyma_->setObjectName(QStringLiteral("grafGraafi"));
    auto* asettelu = new QVBoxLayout(this);
    asettelu->setContentsMargins(0, 0, 0, 0);
    asettelu->addWidget(nakyma_);
    resize(480, 320);

    const bool eka = nimi == QLatin1String("formGraafi1");
    QMenuBar* mb = Valikkorivi();
    QMenu* tiedosto = Valikko(QStringLiteral("menuTiedosto"), QStringLiteral("&Tiedosto"), mb);
    mb->addMenu(tiedosto);
    connect(Kohta(tiedosto, QStringLiteral("menuTiedostoLeikepoydalle"), QStringLiteral("L&eikepöydälle")),
            &QAction::triggered, this, [this, eka] {
                Suojaa(eka ? 692 : 931, objectName(), QStringLiteral("menuTiedostoLeikepoydalle_Click"), [&] { Kopioi(); });
            });
    connect(Kohta(tiedosto, QStringLiteral("menuTiedostoTulosta"), QStringLiteral("Tul&osta")), &QAction::triggered,
            this, [this, eka] {
                Suojaa(eka ? 694 : 933, objectName(), QStringLiteral("menuTiedostoTulosta_Click"), [&] { Tulosta(); });
            });
    tiedosto->addSeparator()->setObjectName(QStringLiteral("menuTiedostoSeparator1"));
    PaaikkunanKohta(tiedosto, "menuTiedostoLopeta", "&Lopeta", eka ? 693 : 932);
    LisaaPaaikkunanValikot(mb);
}

void TpGraafiIkkuna::Kopioi()
{
    QGuiApplication::clipboard()->setImage(nakyma_->grab().toImage());
}

void TpGraafiIkkuna::Tulosta()
{
    Tulostin& p = Printer();
    const QImage kuva = nakyma_->grab().toImage();
    const double leveys = p.ScaleWidth() * 3 / 4;
    const double korkeus = width() > 0 ? leveys * height() / width() : leveys;
    p.PaintPicture(kuva, p.ScaleWidth() / 8, p.ScaleHeight() / 8, leveys, korkeus);
    p.EndDoc();
}

QChart* TpGraafiIkkuna::Kaavio() const { return nakyma_->chart(); }

void TpGraafiIkkuna::Nayta(const std::vector<TpGraafiPiste>& pisteet, const QString& otsikko,
                           const QString& pystyotsikko, const QString& vaakaotsikko)
{
    QChart* kaavio = Kaavio();
    kaavio->removeAllSeries();
    for (QAbstractAxis* a : kaavio->axes()) {
        kaavio->removeAxis(a);
        delete a;
    }
    auto* joukko = new QBarSet(QString());
    QStringList nimet;
    double pienin = 0, suurin = 0;
    for (const TpGraafiPiste& p : pisteet) {
        const double arvo = double(p.sentit) / 100.0;
        *joukko << arvo;
        nimet << p.nimi;
        pienin = std::min(pienin, arvo);
        suurin = std::max(suurin, arvo);
    }
    auto* sarja = new QBarSeries;
    sarja->append(joukko);
    kaavio->addSeries(sarja);
    kaavio->setTitle(otsikko);
    kaavio->legend()->hide();
    auto* vaaka = new QBarCategoryAxis;
    vaaka->append(nimet);
    vaaka->setTitleText(vaakaotsikko);
    kaavio->addAxis(vaaka, Qt::AlignBottom);
    sarja->attachAxis(vaaka);
    auto* pysty = new QValueAxis;
    pysty->setRange(pienin, suurin > pienin ? suurin : pienin + 1);
    pysty->setTitleText(pystyotsikko);
    kaavio->addAxis(pysty, Qt::AlignLeft);
    sarja->attachAxis(pysty);
}

namespace {

// The window into a quarter of the main window's area: the right half, top
// or bottom.
void Sijoita(TpGraafiIkkuna* w, bool ylla)
{
    w->showNormal();
    w->Show();
    PaaikkunaRunko* runko = Paaikkuna();
    if (!runko || !runko->MdiAlue()) return;
    const QSize koko = runko->MdiAlue()->viewport()->size();
    QWidget* kehys = w->parentWidget() ? w->parentWidget() : w;
    kehys->setGeometry(koko.width() / 2, ylla ? 0 : koko.height() / 2, koko.width() / 2, koko.height() / 2);
}

}  // namespace

void TpNaytaGraafit(const TpGraafiSarjat& s, const QString& vaaka, const QString& kuvateksti1,
                    const QString& kuvateksti2)
{
    auto* g1 = Lataa<formGraafi1>();
    auto* g2 = Lataa<formGraafi2>();
    g1->Nayta(s.liikevaihto, gYrityksenNimi, KielellePap(QStringLiteral("Liikevaihto ")) + fe_RahayksikkoSanana(), vaaka);
    g2->Nayta(s.tulos, gYrityksenNimi, KielellePap(QStringLiteral("Tulos ")) + fe_RahayksikkoSanana(), vaaka);
    g1->setWindowTitle(kuvateksti1);
    g2->setWindowTitle(kuvateksti2);
    Sijoita(g1, true);
    Sijoita(g2, false);
    g1->setFocus();
    g2->setFocus();
}

bool TpGraafitValittu()
{
    return LomakkeenValintaruutu(OhjelmanTiedosto(QStringLiteral("leikedes.oma")), QStringLiteral("chkJohdonGraafit"),
                                 true);
}

void TpVertailuGraafit(const TpRunko& runko, const TpTaulukko& t, int R, int L, const QStringList& nimet,
                       const std::vector<int>& lohkot, bool kustannuspaikat)
{
    Suojaa(373, QString(), QStringLiteral("TpVertailuGraafit"), [&] {
        if (!TpGraafitValittu()) return;
        if (lohkot.size() <= 1) {
            Unload(QStringLiteral("formGraafi1"));
            Unload(QStringLiteral("formGraafi2"));
            return;
        }
        const TpGraafiSarjat s = TpVertailuGraafiPisteet(runko, t, R, L, nimet, lohkot);
        TpNaytaGraafit(s, KielellePap(kustannuspaikat ? QStringLiteral("Kustannuspaikka") : QStringLiteral("Kausi")),
                       KielelleRuu(QStringLiteral("Tilinpäätösvertailu - Liikevaihto")),
                       KielelleRuu(QStringLiteral("Tilinpäätösvertailu - Tulos")));
    });
    PalautaOsoitin();
}
