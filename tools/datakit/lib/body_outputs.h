#pragma once
// The files body plans make. The manifest statement "bodies FOLDER" stands
// for every file the plans in data/FOLDER make (models with their two
// level-of-detail companions, textures, animation sets); inside an archive
// it stands for the MODEL.RES settings of every model, and of the rare
// variants the game writes from them at start-up (game/data/rare_models.h).
// Each becomes a generator call, so a file can be built alone like any other.
//
// Inside RESOURCE\ANIMGRP.RES it stands for the babies' animation groups.
//
// Animal plan BASE: MODEL\ANIMAL\BASE.AM1 (tags none), BASE_baby.AM1 (baby),
// BASE_m.AM1 when the plan has male lines (male); textures BASE.bmp,
// BASEbaby.bmp, BASE_m.bmp and the plan's rare textures in TEXTURE\ANIMAL\.
// Every model also names a simple shadow MODEL\SHADOW\BLOB_....SMO, one
// file per body size (tools/datakit/lib/body_shadow.h).
// Person plan: per "person NAME" line MODEL\HUMAN\NAME.AM1 with textures
// NAME_head.bmp and NAME_body1.bmp .. NAME_bodyN.bmp in TEXTURE\HUMAN\ (a NAME
// too long for the model's texture records gives them its first 13
// characters and its last), and per "head NAME" line the texture NAME.bmp there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datakit/lib/manifest.h"

namespace datakit {

// Replaces the "bodies" statements of `outputs` by what they stand for.
void expand_bodies(std::vector<ManifestOutput>& outputs, const std::filesystem::path& data_dir);

// The generators behind them:
//   body_model PLAN NAME TAGS LOD    the .AM1 of model NAME (TAGS: a,b or -)
//   body_texture PLAN KIND TAGS      a texture (KIND main, head or body)
//   body_animation PLAN am2|am3|amt  the plan's animation set
//   body_animation PLAN KIND baby    the babies' set, from the plan's baby joints
//   body_settings PLAN baby|- [TAGS [MODEL]]  a MODEL.RES entry: the plan's group (as
//                                    the model's tags choose it), or its babies'; with
//                                    MODEL, that model's detail and simple shadows
//   baby_group GROUP_TEXT SET        the babies' group: the adult group's text
//                                    playing the set SET + "B" in place of SET
std::vector<std::uint8_t> body_model_file(const std::vector<std::string>& args);
std::vector<std::uint8_t> body_texture_file(const std::vector<std::string>& args);
std::vector<std::uint8_t> body_animation_file(const std::vector<std::string>& args);
std::vector<std::uint8_t> body_settings_file(const std::vector<std::string>& args);
std::vector<std::uint8_t> baby_group_file(const std::vector<std::string>& args);

// The babies' animation group of an adult group: at most 8 characters,
// ending in "B". Babies are smaller, so their sets and groups are their own.
std::string baby_group(const std::string& group);

// The file of the detail shadow of body model MODEL: its coarsest
// level-of-detail companion, which the model table lists as a model of its own.
std::string body_shadow_model(const std::string& model);

}  // namespace datakit
