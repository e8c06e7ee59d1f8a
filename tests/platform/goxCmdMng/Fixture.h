// Every test starts from a fresh stand-in and records through its own
// console.
#pragma once

#include <goxCmdMng.h>
#include <goxCmdMng/standin.h>

#include <gtest/gtest.h>

class CmdMngTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cmdmng::ResetAll();
        cmdmng::SetConsole(&console);
    }
    void TearDown() override { cmdmng::ResetAll(); }

    cmdmng::ScriptedConsole console;
};
