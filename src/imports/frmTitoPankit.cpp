/*
 * Edits a fixed table that pairs bank account numbers with ledger accounts. The constructor builds
 * the rows and fills them from the stored list by position, and OK collects every row and stores
 * the list again. In between, the event filter notices when a bank account box loses focus and
 * passes its row to the check, which tidies the number and may ask about it.
 */
#include "imports/frmTitoPankit.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "payments/identifiers/pankkitili.h"
#include "platform/forms/komentonappaimet.h"
#include "platform/forms/vieritys.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmTitoPankit::frmTitoPankit(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTitoPankit"));
    setWindowTitle(QStringLiteral("Pankkitilien tilinumerot konekielisen tiliotteen kirjaamiseksi"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Pankkitilin numero"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Kp-tili"), this), 0, 2);
    for (int i = 0; i < kTitoPankkeja; ++i) {
        lbl[i] = new QLabel(QStringLiteral("%1.").arg(i + 1), this);
        lbl[i]->setObjectName(QStringLiteral("lbl"));
        // The control index starts from 1 like the number shown, while the arrays start from 0.
        // Grid row 0 holds the headings, so entry 0 has index 1 and stands on grid row 1.
        AsetaKontrollinIndeksi(lbl[i], i + 1);
        txtPankki[i] = new QLineEdit(this);
        txtPankki[i]->setObjectName(QStringLiteral("txtPankki"));
        AsetaKontrollinIndeksi(txtPankki[i], i + 1);
        // Only the bank account boxes are watched; leaving a ledger account box starts no check.
        txtPankki[i]->installEventFilter(this);
        txtTili[i] = new QLineEdit(this);
        txtTili[i]->setObjectName(QStringLiteral("txtTili"));
        AsetaKontrollinIndeksi(txtTili[i], i + 1);
        g->addWidget(lbl[i], i + 1, 0);
        g->addWidget(txtPankki[i], i + 1, 1);
        g->addWidget(txtTili[i], i + 1, 2);
    }
    a->addLayout(g);
    a->addLayout(OkPeruutaRivi(this, cmdOk, cmdPeruuta, QStringLiteral("cmdOk"), QStringLiteral("cmdPeruuta")));
    cmdOk->setText(QStringLiteral("&Tallenna"));
    connect(cmdOk, &QPushButton::clicked, this, &frmTitoPankit::cmdOk_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTitoPankit::cmdPeruuta_Click);
    // The 27 rows make the window taller than a laptop screen.
    VieritettavaSisalto(this);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmTitoPankit"));
    const std::vector<TitoPankkitili> t = LueTitoPankit(TitoPankitTiedosto());
    // The list may be shorter or longer than the window: missing entries leave their rows empty,
    // and the second condition keeps the index inside the arrays.
    for (size_t i = 0; i < t.size() && i < size_t(kTitoPankkeja); ++i) {
        txtPankki[i]->setText(t[i].pankkitili);
        txtTili[i]->setText(t[i].kpTili);
    }
}

bool frmTitoPankit::eventFilter(QObject* o, QEvent* e)
{
    // The event is only observed and always goes on to the base class, so the box still does its
    // own focus handling.
    if (e->type() == QEvent::FocusOut)
        for (int i = 0; i < kTitoPankkeja; ++i)
            if (o == txtPankki[i]) txtPankki_LostFocus(i);
    return Lomake::eventFilter(o, e);
}

void frmTitoPankit::txtPankki_LostFocus(int i)
{
    QLineEdit* t = txtPankki[i];
    QString s = t->text();
    s.remove(QLatin1Char(' '));
    t->setText(s);
    // An unused row is left without a question.
    if (s.isEmpty()) return;
    // Cuts the country code and the two check digits: "FI21 1234 5600 0007 85" has already become
    // "FI2112345600000785", and mid(4) leaves "12345600000785".
    if (s.startsWith(QStringLiteral("FI"), Qt::CaseInsensitive)) {
        s = s.mid(4);
        t->setText(s);
    }
    if (fe_TarkistaTili(s)) return;
    // The box already shows the tidied number when the question comes. Yes keeps it as it is; No
    // keeps the text too but calls EvaaPoistuminen for the box.
    if (MsgBox(KielelleRuu(QStringLiteral("Tilinumeroa ")) + s +
                   KielelleRuu(QStringLiteral(" ei voi muuttaa konekieliseksi. Hyväksytkö silti ?")),
               vbYesNo + vbCritical, KielelleRuu(QStringLiteral("TARKISTA TILINUMERO:")) + s) == vbNo)
        EvaaPoistuminen(t);
}

void frmTitoPankit::cmdOk_Click()
{
    std::vector<TitoPankkitili> t;
    // Empty rows are included, so that entry i of the list is row i of the window.
    for (int i = 0; i < kTitoPankkeja; ++i) t.push_back({txtPankki[i]->text(), txtTili[i]->text()});
    // A failed write is told and the window stays open with its values.
    if (Suojaa(0, QStringLiteral("frmTitoPankit"), QStringLiteral("cmdOk_Click"),
               [&] { TallennaTitoPankit(TitoPankitTiedosto(), t); }))
        Hyvaksy();
}

void frmTitoPankit::cmdPeruuta_Click() { Peru(); }
