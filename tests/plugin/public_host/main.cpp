// SPDX-License-Identifier: BSD-3-Clause
// Uses something of every folder through the public headers and the exported symbols only.
#include "CalcEval.h"
#include "CalcState.h"
#include "CalcText.h"
#include "IsoFits.h"
#include "TrelvoUnit.h"
#include "TrelvoWidget_Color.h"
#include "TrelvoWidget_GeometryValue.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_InterpSpinBox.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <memory>

static int Fail(const char *what)
{
    std::fprintf(stderr, "public host: %s\n", what);
    return 1;
}

int main(int argc, char **argv)
{
    std::string text = "2*IIF(1>2?5?7)+1";
    double value = 0;
    if (CalcEvaluate(text, value) != 0 || value != 15)
        return Fail("CalcEvaluate");
    std::string fit = "25H7+";
    if (CalcEvaluateFit(fit) != 0 || Calc().x != 25.021)
        return Fail("CalcEvaluateFit");
    if (FormatNumber(2.5, 3, false) != "2.500")
        return Fail("FormatNumber");

    const CTrelvoUnit_Length mm(Milimeter, 3, 0, 0.5);
    const std::unique_ptr<CTrelvoUnit> copy(mm.Clone());
    if (copy->GetSuffix(0) != "mm")
        return Fail("unit");

    QApplication app(argc, argv);
    // The hooks the host sets are the ones the widgets read: one copy of them, in the library.
    HostConvertTypedValue = [](double v, uint32_t, int) {
        return v * 10;
    };
    HostParseUnitText = [](std::string &out, uint32_t, const std::string &in) {
        out = in;
        return 1;
    };
    CTrelvoWidget_GeometryValue editor;
    auto *spin =
        editor.findChild<CTrelvoWidget_InterpSpinBox *>(QLatin1String(CTrelvoWidget_GeometryValue::PartName::Value));
    if (!spin)
        return Fail("geometry value editor part");
    spin->SetUnit(copy.get(), 1);
    spin->setRange(-1000, 1000);
    spin->findChild<QLineEdit *>()->setText(QStringLiteral("2+3"));
    if (spin->value() != 50)
        return Fail("hooks");
    CTrelvoWidget_ColorButton button;
    button.SetColor(QColor(1, 2, 3));
    if (button.GetColor() != QColor(1, 2, 3))
        return Fail("colour button");
    std::printf("public host: ok\n");
    return 0;
}
