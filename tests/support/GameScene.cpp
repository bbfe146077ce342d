/*
 * Runs scene 1 in a headless app whose saves go to the fixture's own temporary folder. The folder
 * and options outlive each app, so closing and opening again continues from what is on disk. A
 * save meant to be loaded must be written before the scene opens, with `open` false in the
 * options. The accessors look up the tagged manager object on each call and need a running app.
 */
#include "support/GameScene.h"

#include <cassert>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/GameScenes.h"
#include "game/flow/GameManager.h"
#include "game/model/TeamManager.h"
#include "game/flow/MusicManager.h"

GameScene::GameScene(GameSceneOptions options) : options_(std::move(options)) {
  if (options_.open) Open();
}

GameScene::~GameScene() { Close(); }

void GameScene::Open() {
  // The old app must be gone before the new one is built: assigning to `app_` alone would
  // construct the second while the first still held the same save folder.
  Close();
  eng::AppOptions o;
  o.seed = options_.seed;
  o.saveDir = folder_.path().string();
  o.extra["--lang"] = options_.lang;
  o.headless = true;
  app_ = std::make_unique<eng::App>(o);
  RegisterGameScenes();
  app_->LoadScene(1);
}

void GameScene::Close() { app_.reset(); }

void GameScene::Reopen() { Open(); }

void GameScene::WriteSave(const nlohmann::json& values) const {
  nlohmann::json file = values;
  file["_version"] = 1;
  std::ofstream(folder_.saveFile()) << file.dump(2) << "\n";
}

nlohmann::json GameScene::ReadSave() const {
  std::ifstream in(folder_.saveFile());
  if (!in) return nullptr;
  std::stringstream ss;
  ss << in.rdbuf();
  // Without exceptions, malformed text comes back as a discarded value, distinct from the null of
  // an absent file.
  return nlohmann::json::parse(ss.str(), nullptr, false);
}

eng::GameObject& GameScene::managerObject() {
  eng::GameObject* obj = app_->scene().FindWithTag("Tag_gameManager");
  assert(obj && "scene 1 has no manager object");
  return *obj;
}

GameManager& GameScene::manager() { return *managerObject().GetComponent<GameManager>(); }
battle::TeamManager& GameScene::team() { return *managerObject().GetComponent<battle::TeamManager>(); }
MusicManager& GameScene::music() { return *managerObject().GetComponent<MusicManager>(); }
eng::SpriteRenderer& GameScene::curtain() { return *manager().BlackBroad->GetComponent<eng::SpriteRenderer>(); }

void GameScene::Step(int frames) {
  for (int i = 0; i < frames; ++i) app_->Step();
}
