#pragma once
// The boxes a typed value left: none when it was taken, one whose text starts
// with the refusal when it was refused.

#include <gtest/gtest.h>

#include <QString>

#include "platform/ui/messagebox.h"

// recusa: the start of the refusal; empty when the value was taken.
inline void confereRecusa(const platform::ui::RecordingSink& caixas, const char* recusa)
{
    if (QString::fromUtf8(recusa).isEmpty()) {
        EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join('\n').toStdString();
        return;
    }
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(QString::fromUtf8(recusa))) << caixas.boxes[0].text.toStdString();
}
