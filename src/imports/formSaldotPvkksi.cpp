/*
 * Asks for the date of a balance voucher and the account range it covers. The texts stay in the
 * boxes for the opener to read, and ok tells how the window ended; nothing typed is checked here.
 */
#include "imports/formSaldotPvkksi.h"

#include "common/globals.h"
#include "common/kaannos.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

formSaldotPvkksi::formSaldotPvkksi(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formSaldotPvkksi"));
    setWindowTitle(QStringLiteral("Muunna saldot tositteeksi"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Fills the member pointers through references and puts the label and its box side by side on
    // grid row r.
    auto rivi = [&](QLabel*& l, const QString& ln, const QString& lt, QLineEdit*& t, const QString& tn, const QString& tt,
                    int r) {
        l = new QLabel(lt, this);
        l->setObjectName(ln);
        t = new QLineEdit(tt, this);
        t->setObjectName(tn);
        g->addWidget(l, r, 0);
        g->addWidget(t, r, 1);
    };
    // The date offered is the first of January of the current year, so any day in 2024 gives
    // "1.1.2024".
    const QDate d = QDate::currentDate();
    rivi(Label3, QStringLiteral("Label3"), QStringLiteral("Päivämäärä"), textPaivamaara, QStringLiteral("textPaivamaara"),
         QStringLiteral("1.1.%1").arg(d.year()), 0);
    rivi(Label1, QStringLiteral("Label1"), QStringLiteral("Tilistä"), textTilista, QStringLiteral("textTilista"),
         QStringLiteral("1000"), 1);
    rivi(Label2, QStringLiteral("Label2"), QStringLiteral("tiliin"), textTiliin, QStringLiteral("textTiliin"),
         QStringLiteral("2999"), 2);
    a->addLayout(g);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formSaldotPvkksi::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formSaldotPvkksi::cmndPeruuta_Click);
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formSaldotPvkksi"));
}

void formSaldotPvkksi::cmndOK_Click()
{
    ok = -1;
    Hyvaksy();
}

void formSaldotPvkksi::cmndPeruuta_Click()
{
    // The window object can be shown again, so cancelling must clear the -1 an earlier OK left.
    ok = 0;
    Peru();
}
