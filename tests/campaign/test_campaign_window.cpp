/*
 * Starts the campaign window's tests: QTEST_MAIN creates the QApplication that widgets need, then
 * runs the class's slots.
 */
#include "test_campaign_window.h"

QTEST_MAIN(TestCampaignWindow)
