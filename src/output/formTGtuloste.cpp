/*
 * Shows a recordset in a grid that fills the window. The window owns the recordset through
 * dataTuloste while the grid is handed only a raw pointer, so the grid must be detached before the
 * recordset is replaced or destroyed.
 */
#include "output/formTGtuloste.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/paaikkunarunko.h"

#include <algorithm>

namespace {
// In twips, 1440 to the inch: at 96 pixels to the inch the grid stops at about 2184 pixels,
// however wide the window is.
constexpr double kSuurinLeveys = 32768;
}

formTGtuloste::formTGtuloste(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("formTGtuloste"));
    setWindowTitle(QStringLiteral("TrueGridTuloste"));
    gridTuloste = LuoKontrolli<DataGrid>(this, QStringLiteral("gridTuloste"));
    gridTuloste->SetAllowAddNew(false);
    connect(gridTuloste, &DataGrid::MouseUp, this, &formTGtuloste::gridTuloste_MouseUp);

    KielelleFormi(this);
    if (gDebugTila)
        setWindowTitle(windowTitle() + QStringLiteral(" - formTGtuloste"));
    if (PaaikkunaRunko* p = Paaikkuna())
        setGeometry(0, y(), TwipeistaPikseleiksi(p->ScaleWidth()), height());
}

formTGtuloste::~formTGtuloste()
{
    // dataTuloste is destroyed right after this body, before the base class deletes the child
    // widgets. Without the detach the grid would outlive the recordset it points to.
    gridTuloste->AsetaTietue(nullptr);
}

void formTGtuloste::Sido(std::unique_ptr<Tietue> rs)
{
    // Assigning dataTuloste destroys the earlier recordset, so the grid lets go of it first.
    gridTuloste->AsetaTietue(nullptr);
    dataTuloste = std::move(rs);
    gridTuloste->AsetaTietue(dataTuloste.get());
}

void formTGtuloste::resizeEvent(QResizeEvent* e)
{
    Tyoikkuna::resizeEvent(e);
    Suojaa(668, QString(), QStringLiteral("Form_Resize"), [&] {
        gridTuloste->setGeometry(0, 0, std::min(width(), TwipeistaPikseleiksi(kSuurinLeveys)), height());
    });
}

void formTGtuloste::gridTuloste_MouseUp()
{
    Suojaa(670, QString(), QStringLiteral("gridTuloste_MouseUp"), [&] { gridTuloste->Refresh(); });
}
