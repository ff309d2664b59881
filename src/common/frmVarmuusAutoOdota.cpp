/*
 * Runs the automatic backup behind a small wait window that has no buttons. The window lives only
 * as long as the inner block, and any leftover text is opened after it is gone.
 */
#include "common/frmVarmuusAutoOdota.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "common/varmuuskopio.h"
#include "platform/forms/tilapaneelit.h"

#include <QLabel>
#include <QVBoxLayout>

frmVarmuusAutoOdota::frmVarmuusAutoOdota(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmVarmuusAutoOdota"));
    setWindowTitle(QStringLiteral("Tamlor Kirjanpito"));
    Label1 = new QLabel(KielelleRuu(QStringLiteral("Teen automaattista varmuuskopiota.")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(KielelleRuu(QStringLiteral("Odota...")), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(Label2);
}

void VarmuuskopiointiAutomaattisesti(bool paalla, const QString& varmuuskansio)
{
    // A folder name of spaces only counts as no folder.
    if (!paalla || varmuuskansio.trimmed().isEmpty())
        return;
    // Declared outside the block, so the result outlives the wait window. If the copy throws, it
    // keeps its initial value.
    AutomaattinenTulos tulos;
    {
        frmVarmuusAutoOdota odota;
        odota.Show(vbModeless);
        // Lets the window paint before the copy occupies this thread.
        DoEvents();
        Suojaa(7489, QStringLiteral("DedeZivYht2"), QStringLiteral("VarmuuskopiointiAutomaattisesti"),
               [&] { tulos = TeeAutomaattinenVarmuuskopio(paalla, varmuuskansio); });
        odota.hide();
    }
    if (!tulos.loput.isEmpty())
        se_AvaaMuistioon(tulos.loput);
}
