#pragma once
// The pictures of the first playable screens (32-bit TGA), words drawn in.
// Each picture's parts are listed in its interface layout table
// (data/sets/interfac/*.csv) with the same rectangles as here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datakit {

// MAINMENU, 512 x 512: "bg" (0,0) 256 x 256, the menu's panel; "logo"
// (256,0) 256 x 64; "copyrigh" (256,64) 256 x 16; the buttons new, free,
// load, option and exit, each in the states U, D, O, 184 x 18 at
// (256, 80 + 18 (3 k + s)).
// The disabled buttons newDi, freeDi, loadDi, optionDi and exitDi, greyed, at
// (256, 350 + 18 k).
std::vector<std::uint8_t> main_menu_atlas();
// Progress (the loading screen, layout PROGRESS), 512 x 512: the titles
// plates TLoQv, TLoGa, TStGa, TLeQv, TLeGa + "1x7" at (0, 32 k), 30 high, and
// + "8x6" at (0, 170 + 24 k), 22 high, each as wide as the screen centres it by;
// barbg1x7 (0,300) 203 x 18 and its fill bar1p1x7 (210,300) 16 x 14;
// barbg8x6 (0,330) 153 x 14 and bar1p8x6 (160,330) 16 x 10.
std::vector<std::uint8_t> progress_atlas();
// The loading screen's full-screen pictures: STEM "QQv" (start-up), "load"
// or "exit", sky over grass with the game's name, a dark band at the foot.
std::vector<std::uint8_t> loading_background(const std::string& stem, std::uint32_t width, std::uint32_t height);
// ZOOPENIN, 1024 x 256: "open" (0,0) and "close" (330,0), 322 x 244, the gate
// open in the sun and barred under the moon; the frame
// TuBg0-TuBg8, 24 x 24 at (660 + 24 (k % 3), 24 (k / 3)); Yes_U/D/O/Di at
// (740 + 33 s, 0) and No_U/D/O/Di at (740 + 33 s, 33), 32 x 32.
std::vector<std::uint8_t> zoo_open_atlas();
// botbar, 512 x 256: the strip's pieces bg1-bg18 in a row at y 0, 39 high,
// of the widths the bar spaces them by; fifteen picture buttons (Faci, undo,
// close, open, Report, 1p, 2p, Staff, Animal, Visit, Terrai, Hire, adopt,
// enrich, Option) in the states U, D, O, Di, 40 x 36 (undo and Option 36 x 36) at
// (160 (k % 3) + 40 s, 40 + 36 (k / 3)); PlayU/O/Di and StopU/O/Di 28 x 18 at
// (30 s, 220) and (90 + 30 s, 220); SpdOn (180,220) and SpdOff (192,220)
// 10 x 16; the nine-piece frames DateBar, MsgU, MsgO, MsgD, 8 x 8 pieces at
// (210 + 30 f + 8 (k % 3), 220 + 8 (k / 3)).
std::vector<std::uint8_t> bot_bar_atlas();
// ADDITEMV, 512 x 256: seven buttons (the five tabs, remove and move) of
// four states, 32 x 32 at (32 s, 32 k); the tile frames NFrame (128,0),
// TFrame (200,0) and TFrame_D (272,0), 70 x 70.
std::vector<std::uint8_t> add_item_atlas();
// ANIMALIN, 1024 x 1024: the left-hand panels' background pieces bg01 (0,0)
// 280 x 255, bgl02a (280,0) 280 x 117, bgl02b (560,0) 280 x 139, bgl02c
// (0,256) 280 x 162, the leaf "leaf0" (280,256) 64 x 64 and "GFrame" (840,0)
// 157 x 100, the preview's rim with a clear middle; the exhibit
// panel's category buttons (four states of 30 x 30 at (344 + 30 s, 256 + 30 k)),
// adjust, remove and door buttons (32 x 32 at (464 + 32 s, 256 + 32 k)), close
// (20 x 20 at (592 + 20 s, 256)), "Power" (592,280) 69 x 11, the tile frames
// at (664,256), (736,256), (808,256) 70 x 70, and the list bar's pieces 11 x 8:
// the track at (880, 256 + 8 k), the thumb at (892 + 12 s, 256 + 8 k); from
// y 512 on the animal panel's own pictures (animalin.csv lists them).
std::vector<std::uint8_t> animal_info_atlas();
// FreeG1x7 (large) and FreeG8x6, 1024 x 512, the sizes of the small screen
// after the slash: "sky" (0,0) 430 x 322 / 288 x 216; "Title" (440,0) 256 x 32;
// EleLeft (700,0), EleRight (720,0) 16 x 16; Headl01 (740,0) 4 x 4; Headl02
// (748,0) 8 x 4; Wline (760,0) 16 x 3; Ball (780,0) 17 x 17; HSBar0-8 6 x 6
// at (800 + 6 (k % 3), 6 (k / 3)); "lock" (830,0), a slot's size; Volume01
// (440,60) 172 x 14; Volume02 (440,76) 170 x 14; Pre_ and NT_ + U/D/O/Di
// 47 x 33 at (620 + 48 s, 60) and (620 + 48 s, 94); Tnorm and Tspec + U/D/O/Di
// 110 x 24 / 100 x 22 at (440 + 111 s, 130) and (440 + 111 s, 156); L0-L7
// 72 x 64 / 56 x 50 at (440 + 73 k, 182); Ent1-4 54 x 50 / 52 x 48 at
// (440 + 55 k, 248); wall1-4 52 x 46 / 48 x 44 at (660 + 53 k, 248); LY
// (880,248) as L0; R0-R8 63 x 53 / 49 x 39 at (440 + 64 k, 320); SY
// (440,432) of the same size. `under` paints the rest: there the maps'
// pictures S05, S09, S11, S19, S12, S20, S15, S17, S10 lie at (440 + 64 k,
// 376), of the same size (zoo_map_preview.h draws them).
std::vector<std::uint8_t> free_game_atlas(bool large,
                                          const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& under);
// Where that atlas holds entrance picture k ("Ent1" for k 0) or wall picture
// k ("wall1"), k 0 to 3: the atlas has a stand-in there, which the tile
// drawing paints over with the choice's model.
struct AtlasPiece {
  std::uint32_t x, y, w, h;
};
AtlasPiece free_game_choice_piece(bool large, bool wall, std::uint32_t k);
// REPORT, 1024 x 512: "panel" (0,0) 631 x 407; the tab buttons manage, list,
// report, goal and rese in the states U, D, O, Di, 30 x 46 at (640 + 31 s, 47 k);
// closeU/D/O/Di 20 x 20 at (640 + 21 s, 240).
std::vector<std::uint8_t> report_atlas();
// REPOREPO, 512 x 512: the finance tab's page buttons rating, sales, income,
// graph and comp in the states U, D, O, 48 x 40 at (49 s, 41 k); the frames
// TextBg, gtitle, inStDa and inStLi, 0-8 each, 8 x 8 at (160 + 32 f + 8 (k % 3),
// 8 (k / 3)); starW, starH, critic, criticH 13 x 14 at (160 + 14 i, 40) and
// plus 11 x 11 at (216, 40); the legend yellow, red, green, pink, blue,
// purple 12 x 10 at (160 + 13 i, 60); checkbox (160,80) and check (174,80),
// 13 x 13; the rows rtrtDa, rtrtLi, catbar (500 wide), srepoFd, srepoDr,
// srepoGi, srepoDa, srepoLi (499) and compDa, compLi (496), 19 high at
// (0, 210 + 20 i).
std::vector<std::uint8_t> report_repo_atlas();
// REPOMANA, 512 x 512: the management tab's page buttons policy, StaffT,
// advert, loan (U, D, O, Di, 48 x 40 at (49 s, 41 k)); its step buttons,
// list rows SaBar*, frame TextBg, value bar Power with its icons, the fee
// slider's pieces, the media pictures, the skill rows ORBar* and the
// previews' backgrounds SABg and SBg; rectangles as repomana.csv lists them.
std::vector<std::uint8_t> report_mana_atlas();
// ReseCent (layouts RESECENT and, for "Prohibit", RESEPREV), 1024 x 512: the
// research notice's pieces in the top left (panel_atlas.h); the centre's
// strips RSBg0-4, 455 high at x 432, 476, 486, 526, 536 (42, 8, 38, 8, 40
// wide); the rows' frames "R_" + G_, DG_, O_, D_ + "Bg0-10" in blocks at
// (580 + 162 (s % 2), 106 (s / 2)); R_G_Bg (900,0) 57 x 77; the buttons add_,
// remove_, ok_, bnback, Close, NextBu, PrevBu, ReDesc; Fund, FundBar0-2,
// progress, REnd, TextBg0-8, powerLBg, powerL, Screen_O; the property labels
// Rare .. Decor at (580 + 36 i, 212); PowerBg, Power, Clock, H_Name, H_Know,
// H_Dili, H_Mora and Prohibit; rectangles as resecent.csv lists them.
std::vector<std::uint8_t> research_centre_atlas();
// MONTHRPT: the strips fm0 (0,0) 49 x 423, fm2 (50,0) 49 x 423, fm4
// (100,0) 45 x 423 and the stretched fm1 (150,0) and fm3 (160,0), 8 x 8; the
// heading frame GHead0-8, 6 x 6 at (170 + 6 (k % 3), 6 (k / 3)); okayU/D/O/Di
// 60 x 30 at (200, 31 s); 512 x 1024 with the scenario goal window's pieces
// as monthrpt.csv cuts them.
std::vector<std::uint8_t> month_report_atlas();

}  // namespace datakit

namespace datakit {

// The shared windows' pictures; their layouts (data/sets/interfac/) cut
// them by the same rectangles.
// CONSULIN, 512 x 512: "Frame" (0,0)-(363,212), opaque from x 188 on (the
// drawer shows left of it); "gradBg" (0,220) 310 x 180.
std::vector<std::uint8_t> consult_atlas();
// RENAMEIN, 256 x 128: the frame CM0-CM8 (12 x 12 at (12 (k % 3), 12 (k / 3))),
// TextBg0-TextBg8 (8 x 8 from (36,0)), "TwBg" (0,40) 66 x 30 and
// downU/D/O/Di 16 x 16 at (70 + 17 s, 40).
std::vector<std::uint8_t> rename_atlas();
// NOTEIN, 512 x 256: LPBg0-8 (16 x 16 from (0,0)), "SPBg" (0,48) 127 x 40,
// LPBar0-8 (8 x 8 from (48,0)), "box" (72,0) 24 x 24, "Cons", "Goal" and
// "APref" 24 x 24 at (96 + 24 k, 0); MaxU/D/O/Di, MinU/D/O/Di and
// CloseU/D/O/Di 16 x 16 at (168 + 17 s, 17 k); p1-p11 20 x 20 at
// (240 + 21 (k % 6), 21 (k / 6)).
std::vector<std::uint8_t> note_atlas();
// REPOGOAL, 512 x 256: TimeBg0-8 (8 x 8 from (0,0)), "TimeP" (24,0) 8 x 8,
// GTitle0-8 (8 x 8 from (32,0)), "GtitleLG" (0,32), "GtitleDG" (0,64),
// "AtitleLG" (0,96) and "AtitleDG" (0,128) 500 x 30; goalU/D/O 48 x 40 at
// (49 s, 160), AwardU/D/O/Di at (200 + 49 s, 160), MissU/D/O/Di at (49 s, 202).
std::vector<std::uint8_t> report_goal_atlas();
// ADOPTIN, 512 x 512: bg0 (0,0) 41 x 351, bg1 (44,0) 8 wide, bg2 (56,0) 45,
// bg3 (104,0) 8, bg4 (116,0) 40; "leaf01" (160,0) 64 x 64; the habitat icons
// H_arid .. H_wet 12 x 12 at (160 + 13 k, 70); the applicant list's frames
// TextBg0-8 (8 x 8 from (160,90)) and choseBg0-8 (from (190,90)), "tick"
// U/D/O/Di 30 x 30 at (220 + 31 s, 90) and "ChoseABg" (160,130) 345 x 44.
std::vector<std::uint8_t> adoption_atlas();
// DISTRIB1 and DISTRIB2: a world map of 208 x 112 per subspecies, four a row
// from the top left, its range's continents (codes AF AS EU NA SA AU AN in
// the range text) in orange.
std::vector<std::uint8_t> distribution_atlas(std::uint32_t width, std::uint32_t height,
                                             const std::vector<std::string>& ranges);

// OPMENU, 512 x 512: the system menu's GMbg0 (0,0) 217 x 112, GMbg1 (0,112)
// 217 x 31, GMbg2 (0,143) 217 x 196; the entry bars GMbar0/1/2 + U, D, O (8, 16
// and 10 wide, 30 high, at (224 / 232 / 248, 30 s)); the eleven entry icons
// (Optio_ .. con_) in U, D, O, Di, 32 x 32 at (264 + 33 s, 32 k); Close_ in four
// states, 18 x 18 at (224 + 19 s, 360).
std::vector<std::uint8_t> system_menu_atlas();
// SAVELOAD and SLEXHIBI, 1024 x 512: the save screens' background SBg
// 505 x 316, TWbg, the nine-piece frames, the list rows Bar_1U, Bar_2U, Bar_D,
// Bar_O, Bar_Di (255 x 20), the tick, close and delete (remove) buttons, the
// row and details icons, and the list bar's track VSBarBg0/1/3 and thumb
// VSBar0-2 + U, D, O, Di (11 x 8); rectangles as their layout tables list them.
std::vector<std::uint8_t> save_load_atlas();
std::vector<std::uint8_t> save_load_exhibit_atlas();

// VIDEOCAP, 512 x 256: the recording window "frame" (0,0) 153 x 65; CloseU/D/O/Di
// 16 x 16 at (160 + 17 s, 0); rec (out, down, over, dis) at (33 s, 66), stop at
// (140 + 33 s, 66), yint (the interface hidden) at (33 s, 100) and nint (shown)
// at (140 + 33 s, 100), 32 x 32.
std::vector<std::uint8_t> video_capture_atlas();
// The top bar (topbar): bg01 16 x 24 (0,0), bg02 4 x 24 (16,0), the frames
// center, visitor, animal, money, human, animalH, rating of 6 x 6 pieces at
// (24 + 20 f, 0), the buttons video, camera, photo, map (U, D, O, Di) 30 x 22
// from (0, 24), a row of 24 each, 32 apart.
std::vector<std::uint8_t> top_bar_atlas();
// The photo album (PHOTOALB): bg0-bg4, MthBot, LRBg, imgctfr, the tabs and
// tools' states, the grid items' frames and Vimgbg (layout photoalb.csv).
std::vector<std::uint8_t> photo_album_atlas();

// GameOpti, 512 x 512: the options screen's background GSBg0 (0,0) 49 x 423,
// GSBg1 (50,0) 8 wide, GSBg2 (60,0) 49, GSBg3 (110,0) 8, GSBg4 (120,0) 45;
// Yes_ 40 x 30 at (170 + 41 s, 0), Close_ 18 x 18 at (170 + 19 s, 32), Vset_
// and Deta_ 46 x 30 at (170 + 47 s, 52) and (170 + 47 s, 84), states U, D, O,
// Di; the icons Hammer, Screwer, Computer, Mouse, Speaker, Glass 20 x 20 at
// (170 + 30 k, 116); Wline (170,150) 8 x 2, CropLine (180,150) 2 x 8, MthBot0-8
// 8 x 8 from (190,150); the slider's Minus (220,150) 12 x 6, Plus (234,150)
// 12 x 12, HSBar0-2 8 x 10 at (250 + 10 k, 150), its thumb Circle_U, _D, _O
// and CircleDi 18 x 18 at (280 + 19 s, 150) and "dot" (360,150) 3 x 3; the
// option circles Point_U, Point_D, Point_O 10 x 10 at (370 + 11 s, 150).
std::vector<std::uint8_t> game_options_atlas();
// CPANELIN, 256 x 128: the tips window's frame Tips0-8 (12 x 12 from (0,0)),
// "Bulb" (40,0) 16 x 20, the tips button Tips_U/D/O/Di 40 x 40 at
// (60 + 41 s, 0), TLeft_ and TNext_ 32 x 24 at (60 + 33 s, 42) and (60 + 33 s, 68);
// 512 x 512 with the career pages' frame Fm0-Fm4 (351 high from y 100),
// "leaf", "sABg" and bnPlac as cpanelin.csv lists them.
std::vector<std::uint8_t> control_panel_atlas();
// IDETAIIN, 512 x 512: the item detail panel's background rows tbg0-tbg8
// (left 46, middle 8, right 86 wide; 284, 31 and 189 high at y 0, 288, 320),
// the 17 kind tools (AddBri .. secu) in four states, 28 x 28 at
// (150 + 116 (k / 9) + 29 s, 29 (k % 9)), close (150 + 21 s, 270) and rename
// (150 + 21 s, 292) 20 x 20, "leaf01" (390,0) 64 x 64, the frames ListBg
// (390,70) and BListBg (420,70) of 8 x 8 pieces, AttriBg (390,100) of 6 x 6,
// "AttriBar" (390,120) 88 x 14 and the list bar's pieces from (390,140).
std::vector<std::uint8_t> item_detail_atlas();
// TOURINGP, 512 x 512: the touring panel's background Bg0-Bg4, frames PreBg,
// TextBg and TextBgL, the station, train, pier, boat, fare and slider
// pictures and the buttons; rectangles as data/sets/interfac/touringp.csv lists them.
std::vector<std::uint8_t> touring_atlas();
// ANIMSHOW ("AnimShow"), 512 x 512: Fm0-Fm4 420 high, "leaf", "sABg", "ASBg"
// and the send button AS_U/D/O/Di; the animal toy window's buttons assA_,
// BnTicA, bnCan and Ok_, its row marks and plates, the reputation rows'
// plates ORbar_T/DG/LG and the frame SaBgBot; rectangles as animshow.csv lists them.
std::vector<std::uint8_t> animal_show_atlas();
// GOODLIST ("GoodList"), 512 x 512: the goods list's frame GlFm0-4 420 high,
// the leaf, the frames PreBg, barDG, barLG, TxtBgDG, TxtBgLG and GiFm, the
// row's icons, research states and gauge, the tick, GList_, close, ok_ and
// the five foot buttons; rectangles as goodlist.csv lists them.
std::vector<std::uint8_t> goods_list_atlas();

}  // namespace datakit

namespace datakit {

// STAFFIN, 512 x 512: the staff panel's buttons skill, raise, rese, task,
// cage, rename, info, fire, first, third and list (U, D, O, Di, 30 x 30 at
// (30 s, 30 k)); plus, minus and down (14 x 14 at (128 + 14 s, 14 k)); point
// (16 x 16 at (128 + 16 s, 42)); the list rows SlistDa, SlistLi, SlistD,
// SlistO and the header SlistT (170 x 20 at (128, 64 + 20 k)); the gauge
// "energy" (128,168) 8 x 10, "morale" (140,168) 15 x 15, "punchS" (160,168)
// 12 x 16, "cropline" (176,168) 3 x 8, "Power" (128,190) 69 x 11 and the
// portrait's background "SBg" (128,210) 77 x 101; the skills box's rows
// STitle, SBarD and SbarL (166 x 34 at (0, 340 + 36 k)) with the icons
// "Diligen" (170,340) and "punch" (190,340), 16 x 16.
std::vector<std::uint8_t> staff_panel_atlas();
// The hiring panel's applicant list (HIREIN): row stripes, header, sex marks,
// small value bar, fold arrows and column icons.
std::vector<std::uint8_t> hire_atlas();
// STAFINFO, 1024 x 1024: "frame" (0,0) 515 x 315 and a picture per staff kind
// 2..11, 190 x 200 at (200 (k % 5), 320 + 210 (k / 5)), k = kind - 2.
std::vector<std::uint8_t> staff_info_atlas();

}  // namespace datakit


namespace datakit {

// VISITIN, 512 x 512: the visitor panel's buttons GOLIST, PROF, ACT, COMP,
// first and third (U, D, O, Di, 30 x 30 at (30 s, 30 k)); the list rows
// LISTDARK, LISTLIGH, listD and listO (173 x 16 at (128, 16 k)); "energy"
// (128,70) 7 x 10, "cropline" (140,70) 3 x 8, "i_happy" (150,70) 14 x 14,
// "i_angry" (170,70) 15 x 14, "i_time" (190,70) 17 x 16, "serious" (210,70)
// 12 x 15, "SBg" (128,100) 77 x 101; the frames ABg (220,100), ABarDg
// (250,100) and ABarLg (280,100) of 8 x 8 pieces and PowerBg (310,100) of 6 x 6.
std::vector<std::uint8_t> visitor_panel_atlas();

// CAREERIN, 512 x 1024: the career panel's frame FmTop/FmMid/FmBot, the
// portrait's backdrop CBg, BgBot, the skill rows' plates, the page buttons
// bonus, star, award and Scen, the switches skill and stats, six skill
// icons, and the cash page's frame Fm0-Fm8, TWbg and Yes; as careerin.csv lists them.
std::vector<std::uint8_t> career_atlas();
// createin, 1024 x 1024: the four skill descriptions hSubdue .. hHeal (604 x
// 229), the gender buttons, the skill icons, the pips starS/starO and the
// nine-piece "frame"; as createin.csv lists them.
std::vector<std::uint8_t> create_atlas();
// AWARDRES, 1024 x 1024: the goals tab's award icons "icon1".."icon8" (30 x 30
// at (31 (k - 1), 0), one per award class) and the award class pictures
// "class1".."class8" (104 x 140 at (110 (k - 1), 512)) with their shadows
// "shad1".."shad8" below them (104 x 140 at (110 (k - 1), 660)).
std::vector<std::uint8_t> award_pictures_atlas();
// SCENFMIN, 1024 x 512: the scenario screen's result forms and carry-over
// questions; rectangles as scenfmin.csv lists them (the form's frame pieces,
// bnNext, the grades l_s-l_d, the frames lkp_0, dkp_0 and CM, starS, the
// allyes, yes and no buttons and the award rows' stripes dbar and lbar).
std::vector<std::uint8_t> scenario_forms_atlas();

// SPREVIE2, 512 x 512: from y 210 the scenario preview's own pieces that the
// SCENPATH layout names: the frames dg, lg, bb, db and lb, lg9, the section
// arrows and the difficulty icons (scenpath.csv cuts them); above them
// `under` paints the zoo pictures "r2" and "r3" at (0, 0) and (250, 0),
// 244 x 204 each (zoo_map_preview.h draws them; the zoo pictures of SPREVIEW
// come from there too).
std::vector<std::uint8_t> scenario_preview2_atlas(const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& under);

}  // namespace datakit

namespace datakit {

// MESSAGIN, 512 x 512: the message window's "frame" (0,0) 358 x 250 with the
// filters' labels; list_ and Msg_ (U, D, O, DI) 50 x 28 at (360 / 411, 29 s);
// FCam, ConBtn_ (U, D, O, I), DeMsg and DeAMsg 30 x 30 at (360 + 31 s, 120 +
// 31 k); the filter buttons PrevU/D/O and NextU/D/O 12 x 12 at (360 / 400 +
// 13 s, 244); Rlight (440,244) and Glight (452,244) 10 x 10; the rows RGBar,
// RLGBar, RDBar, ROBar, RDiBar 260 x 37 at (0, 260 + 38 k).
std::vector<std::uint8_t> message_atlas();
// EDUCENIN, 512 x 512: the list panel's strips TBg1_0-4 (354 high at x 0, 44,
// 56, 106, 118) and the topic panel's PDBg_0-4 (270 high at x 240, 284, 294,
// 336, 346); "leaf02" (390,0) 64 x 64; close_ U/D/O/Di 20 x 20 at
// (390 + 21 s, 70); PreBg0-8 12 x 12 from (390,100); the value boxes TxtBg +
// D, O, DG, LG, Di (6 x 6 pieces from (390 + 20 f, 140)); the row frames Edu +
// D, O, DGU, LGU, Di (8 x 8 pieces from (26 f, 390)); Di_Bg (160,290) and QMark
// (200,290) 34 x 45; Clock, MoraleS, Ppl 14 x 14 at (240 / 256 / 272, 290);
// Prev_ and Next_ U/D/O/Di 40 x 22 at (41 s, 360) and (170 + 41 s, 360).
std::vector<std::uint8_t> edu_centre_atlas();
// EDURES, 512 x 512: for programme k of `codes` (at most ten) its topic
// picture 100 x 140 at (102 (k % 5), 142 (k / 5)) and its row picture
// 33 x 44 at (35 k, 300).
std::vector<std::uint8_t> edu_pictures_atlas(const std::vector<std::string>& codes);

}  // namespace datakit

namespace datakit {

// MINIMAP, 512 x 256: "SubBg" (0,0) 50 x 208, the frame bg0-bg8 (16 x 16 at
// (60 + 16 (k % 3), 16 (k / 3))), "MGlass" (120,0) 36 x 26, "TWbg" (160,0)
// 64 x 26, "compass" (230,0) 24 x 24; the layer buttons road, fence, VMap,
// AIMap, wmap in the states U, D, O, Di, 30 x 30 at (60 + 31 s, 60 + 31 k).
std::vector<std::uint8_t> mini_map_atlas();
// TerrainE, 512 x 256: the buttons THeig, TPaint, ChgBsh, TSmoo, TSnap,
// Defau_, Undo1_, UndoA_ (30 x 26 at (31 s, 27 k)) and GA, GS, GStaff,
// GTick, GWrong (30 x 26 at (128 + 31 s, 27 k)) in the states U, D, O, Di;
// "PhotoBg" (260,0) 76 x 82; TECrop0-8 8 x 8 at (260 + 8 (k % 3), 90 + 8 (k / 3));
// HBarBg01-03 8 x 10 at (300 + 10 k, 90); Circle_U, _D, _O, Di 16 x 18 at (260 + 17 s, 120).
std::vector<std::uint8_t> terrain_editor_atlas();

}  // namespace datakit

namespace datakit {

// SCENFGIN, 1024 x 1024: the scenario screen's ground green_bg, the wooden
// bands LBrwnTop, DBrwnTop, DBrwnBot, LBrwnBot, grassTop and grassBot, the
// buttons bntick, bnback and legend, the splashes sc and sf with their lines
// scc and sfc; as scenfgin.csv lists them.
std::vector<std::uint8_t> scenario_frame_atlas();
// SCENBGIN, 1024 x 1024: the character creation page's backdrop scenBg (1024 x 631).
std::vector<std::uint8_t> scenario_backdrop_atlas();

}  // namespace datakit
