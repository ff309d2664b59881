/*
 * Collects the column headings and page title of the percentage comparison and runs it inside a
 * print job that is already open. The menu function starts the job, shows the window modally and
 * learns from gPeruttu whether the run was accepted or the job must be dropped. OK saves the
 * texts, fills the two global heading lists and the page title, asks for the account frame and
 * only then starts the comparison.
 */
#include "documents/formProsVert.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "documents/prosvert.h"
#include "documents/runkovalinta.h"
#include "journal/istunto.h"
#include "output/tulostustyo.h"
#include "platform/forms/kontrollit.h"
#include "platform/printer/tulostin.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QPushButton>
#include <QVBoxLayout>

QString ProsVertTiedosto() { return gTyoKansio + QStringLiteral("prosvert.oma"); }

formProsVert::formProsVert(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formProsVert"));
    setWindowTitle(QStringLiteral("Prosenttivertailu"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto* tsl = LuoKontrolli<QLabel>(this, QStringLiteral("lablTslOtsikko"), 0);
    tsl->setText(QStringLiteral("tuloslaskelma"));
    auto* tase = LuoKontrolli<QLabel>(this, QStringLiteral("lablTaseOtsikko"), 2);
    tase->setText(QStringLiteral("tase"));
    g->addWidget(tsl, 0, 1);
    g->addWidget(tase, 0, 2);
    const char* rivit[] = {"tämä kuukausi", "tämä kuukausi %", "tilikauden alusta", "tilikauden alusta %"};
    // The index has a fixed meaning in both arrays: 0 the month, 1 its percentage, 2 the period
    // from its start, 3 its percentage. Grid row 0 holds the part titles, hence i + 1.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(rivit[i]), this), i + 1, 0);
        textTslOtsikko[size_t(i)] = LuoKontrolli<QLineEdit>(this, QStringLiteral("textTslOtsikko"), i);
        textTaseOtsikko[size_t(i)] = LuoKontrolli<QLineEdit>(this, QStringLiteral("textTaseOtsikko"), i);
        AsetaKontrollinTag(textTslOtsikko[size_t(i)], QStringLiteral("textTslOtsikko"));
        AsetaKontrollinTag(textTaseOtsikko[size_t(i)], QStringLiteral("textTaseOtsikko"));
        g->addWidget(textTslOtsikko[size_t(i)], i + 1, 1);
        g->addWidget(textTaseOtsikko[size_t(i)], i + 1, 2);
    }
    // Defaults for the two percentage columns. They are set before the saved texts are read, so a
    // stored heading can replace them.
    for (int i : {1, 3}) {
        textTslOtsikko[size_t(i)]->setText(QStringLiteral("% liikevaihdosta"));
        textTaseOtsikko[size_t(i)]->setText(QStringLiteral("% taseen loppusummasta"));
    }
    // Every heading box shows the longest of the proposed headings whole.
    for (int i = 0; i < 4; ++i)
        for (QLineEdit* e : {textTslOtsikko[size_t(i)], textTaseOtsikko[size_t(i)]}) {
            // Measured in the box's own font: the text plus the width of two "x" as slack, to
            // which the style adds the frame. A fixed pixel width would cut the heading with
            // another font or style.
            QStyleOptionFrame o;
            o.initFrom(e);
            o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
            const QSize teksti(e->fontMetrics().horizontalAdvance(QStringLiteral("% taseen loppusummasta")) +
                                   e->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 2,
                               e->fontMetrics().height());
            e->setMinimumWidth(e->style()->sizeFromContents(QStyle::CT_LineEdit, &o, teksti, e).width());
        }
    a->addLayout(g);
    auto* Label4 = LuoKontrolli<QLabel>(this, QStringLiteral("Label4"));
    Label4->setText(QStringLiteral("Tulostesivun otsikko"));
    txtSivunOtsikko = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtSivunOtsikko"));
    AsetaKontrollinTag(txtSivunOtsikko, QStringLiteral("txtSivunOtsikko"));
    a->addWidget(Label4);
    a->addWidget(txtSivunOtsikko);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta, QStringLiteral("cmndOK"), QStringLiteral("cmndPeruuta")));
    cmndOK->setDefault(true);
    connect(cmndOK, &QPushButton::clicked, this, &formProsVert::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formProsVert::cmndPeruuta_Click);

    KielelleFormi(this);
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - formProsVert"));
    // The order decides which text wins: first the defaults above, then the saved texts, then the
    // date headings from the database, which replace only indexes 0 and 2.
    se_LueFormiTekstit(ProsVertTiedosto(), this);
    Suojaa(7204, QString(), QStringLiteral("AsetaPvmOtsikotProsVert"), [&] {
        const Kirjanpitoistunto* i = AvoinIstunto();
        // Without an open session, or when the database gives no dates, the month and period
        // headings stay as they were loaded.
        if (!i) return;
        const auto o = ProsVertPvmOtsikotTietokannasta(i->db(), i->PvkTaulu());
        if (!o) return;
        textTslOtsikko[2]->setText(o->tslKausi);
        textTslOtsikko[0]->setText(o->tslKuu);
        textTaseOtsikko[2]->setText(o->taseKausi);
        textTaseOtsikko[0]->setText(o->taseKuu);
    });
}

void formProsVert::cmndOK_Click()
{
    Suojaa(5801, QStringLiteral("formProsVert"), QStringLiteral("cmndOK_Click"), [&] {
        // Saved before the frame is asked for, so the texts are kept even if no frame is chosen.
        se_TallennaFormiTekstit(ProsVertTiedosto(), this);
        // The lists are global and the window can stay open for a second OK. Without the clearing,
        // that second round would leave eight headings in each list instead of four.
        gProsSarakeOtsikot2.clear();
        gProsSarakeOtsikot1.clear();
        for (int i = 0; i < 4; ++i) {
            // List 2 takes the income statement and list 1 the balance sheet, each in index order
            // 0 to 3.
            gProsSarakeOtsikot2 << textTslOtsikko[size_t(i)]->text();
            gProsSarakeOtsikot1 << textTaseOtsikko[size_t(i)]->text();
        }
        gSivunOtsikko = txtSivunOtsikko->text();
        const QString runko = ValitseTilirunko();
        if (runko.isEmpty()) return;  // the window stays for another choice
        hide();
        ProsenttiVertailu(runko);
        Hyvaksy();
    });
}

void formProsVert::cmndPeruuta_Click() { Peru(); }

void ProsVertValikosta()
{
    if (!fe_AloitaTulostus()) return;
    auto* w = new formProsVert;
    // Cancelled is assumed until the window says otherwise: only a value of 0 after the modal show
    // counts as a run, so closing the window without setting the flag also drops the job.
    gPeruttu = -1;
    w->Show(vbModal);
    // Read before Unload, so that whatever unloading does to the flag cannot change the outcome.
    const bool ajettu = gPeruttu == 0;
    Unload(w);
    if (!ajettu) Printer().KillDoc();
}
