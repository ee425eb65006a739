/*
 * Measures where a label stands once, before the other cases run, and supplies the helpers that
 * stand in for a decoded reply and a click into a field.
 */
#include "test_shell.h"

using namespace nivalis;
using namespace nivalis::test;

namespace nivalis::test {

InstrumentHeader decodedBlock(const SimInstrument& instrument) {
    InstrumentHeader header;
    const QByteArray reply = QByteArray(3, '\0') + instrument.block() + QByteArray(79, '\0');
    decodeParameterReply(reply, Regional::french(), header);
    return header;
}

void enterField(QWidget* field) {
    QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(field, &entered);
}

} // namespace nivalis::test

void TestShell::initTestCase() {
    ShellRig rig;
    rig.start();
    // Kept for later cases: the same TestShell object runs them, after this slot.
    frenchCubeOffset_ = rig.control<QLabel>("Label15")->x();
    QCOMPARE(rig.control<QLabel>("Label18")->x() -
                 rig.control<QLabel>("LabelCoefHeaderTransfert")->x(),
             frenchCubeOffset_ - rig.control<QLabel>("LabelCoefHeaderActuel")->x());
}

QTEST_MAIN(TestShell)
