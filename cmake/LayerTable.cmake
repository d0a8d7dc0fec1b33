# The program's layers, lowest first (docs/layers.md). Each sees itself and what it names
# under SEES, nothing else; cmake/Layers.cmake turns a wrong-way include, and a call into a
# layer not seen, into a build error.
# A backend beside platform/sdl/ (say platform/web/) is excluded from the engine core and
# gets a BACKEND layer of its own.
# The sound synthesiser (recipe to samples) is a layer of its own under the engine: the
# build's content tools link it alone, and the engine renders a sound shipped as its recipe.
quib_layer(quib_synthesiser DIRS platform/synth)
quib_layer(quib_engine DIRS platform EXCLUDE platform/sdl platform/web platform/synth
    SEES quib_synthesiser)
quib_layer(quib_sdl DIRS platform/sdl BACKEND
    SEES quib_engine)
quib_layer(quib_foundation DIRS foundation
    SEES quib_engine)
quib_layer(quib_simulation DIRS simulation
    SEES quib_foundation quib_engine
    FORBID platform/render platform/ui platform/skeleton)
# The game's subsystems, one layer each: the services (ads, analytics, remote values) and the
# talk-back under everything else; the house may use both; the gym and the mini-games only the
# services; none sees another's code.
quib_layer(quib_services DIRS services
    SEES quib_simulation quib_foundation quib_engine)
quib_layer(quib_talkback DIRS talkback
    SEES quib_simulation quib_foundation quib_engine)
quib_layer(quib_home DIRS home
    SEES quib_talkback quib_services quib_simulation quib_foundation quib_engine)
quib_layer(quib_gym DIRS gym
    SEES quib_services quib_simulation quib_foundation quib_engine)
quib_layer(quib_minigames DIRS minigames
    SEES quib_services quib_simulation quib_foundation quib_engine)
quib_layer(quib_scenes DIRS scenes
    SEES quib_home quib_gym quib_minigames quib_talkback quib_services
         quib_simulation quib_foundation quib_engine)
quib_layer(quib_app DIRS app EXCLUDE app/web PROGRAM quib app/main.cpp
    SEES quib_scenes quib_home quib_gym quib_minigames quib_talkback quib_services
         quib_simulation quib_foundation quib_engine quib_sdl)
if(EMSCRIPTEN)
    # The browser's backend (cmake/Web.cmake makes its program of quib_app and app/web/).
    quib_layer(quib_web DIRS platform/web BACKEND SEES quib_engine)
endif()
quib_layer_checks()
