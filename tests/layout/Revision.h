#pragma once

#include "Escena.h"
#include "support/Scripted.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace layout {

// The test's look at a screen: nothing cut, every control finger-sized, at 1024 x 768.
void revisar(QWidget& pantalla, const QString& nombre, const QStringList& aceptados = {});

// One test per scene of a table, under the station's theme and scripted modals.
class Pantallas : public zvtest::ThemedTest, public ::testing::WithParamInterface<Escena> {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the scene, measuring every screen it shows; a scene that shows none fails.
    void correr();
};

std::string nombreDeEscena(const ::testing::TestParamInfo<Escena>& info);
void PrintTo(const Escena& e, std::ostream* os);

} // namespace layout
