/*
 * Supplies one session script as a compile-time string for the frontend tests. The text runs in a
 * fixed order: notes giving the time at which each level's win showed the next window, a seed
 * line, the clicks in rising order of time, notes on the game's last state, then a dump and an end
 * line at the same moment. Each click gives a time, a window and a button. Every click on a level
 * falls after the noted time at which that level was shown.
 */
#pragma once

// The demo's game from the title through all seven levels to the win
// screen, seed 1, as `ostravel-sim --demo 1 --seed 1 --limit 260000` prints
// it: kept here, as working it out takes seconds and most theatre tests
// replay it. TheatreTest checks that the demo still plays it.

namespace ostravel::frontend::tests {

// Because the constant is inline constexpr, every test file that includes this header shares the
// one definition without a duplicate-symbol clash. The raw literal starts with a line break right
// after R"(, so the text's first line is empty, and its content is taken byte for byte with no
// escapes. The first click on each level comes just after that level is noted as shown: LEVEL2
// shows at 23520 and is first clicked at 23750, and LEVEL7 shows at 179275 and is first clicked at
// 179500. The last click, at 196250, comes before LEVEL7's win noted at 200726, and the dump at
// 201750 follows it.
inline constexpr const char* kAllLevelsDemo = R"(
# LEVEL1 won: LEVEL2 at 23520
# LEVEL2 won: LEVEL3 at 35180
# LEVEL3 won: LEVEL4 at 51680
# LEVEL4 won: LEVEL5 at 67205
# LEVEL5 won: LEVEL6 at 162125
# LEVEL6 won: LEVEL7 at 179275
# LEVEL7 won: Form2 at 200726
# An Ostravel session: replay it with ostravel --replay FILE, or ostravel-sim FILE.
seed 1
1500 click Form1 Command1
2750 click LEVEL1 Command2
5250 click LEVEL1 Command4
9500 click LEVEL1 Command1
10500 click LEVEL1 Command2
13000 click LEVEL1 Command1
13500 click LEVEL1 Command2
15500 click LEVEL1 Command1
17000 click LEVEL1 Command2
18000 click LEVEL1 Command1
19000 click LEVEL1 Command2
22000 click LEVEL1 Command1
23750 click LEVEL2 Command4
24000 click LEVEL2 Command2
25250 click LEVEL2 Command3
25500 click LEVEL2 Command2
33000 click LEVEL2 Command1
35250 click LEVEL3 Command2
35750 click LEVEL3 Command4
38750 click LEVEL3 Command3
39000 click LEVEL3 Command2
41500 click LEVEL3 Command1
42750 click LEVEL3 Command2
43750 click LEVEL3 Command4
45500 click LEVEL3 Command1
46750 click LEVEL3 Command2
47500 click LEVEL3 Command1
47750 click LEVEL3 Command4
48000 click LEVEL3 Command2
50000 click LEVEL3 Command1
52000 click LEVEL4 Command2
54000 click LEVEL4 Command4
57250 click LEVEL4 Command1
57500 click LEVEL4 Command2
57750 click LEVEL4 Command3
58000 click LEVEL4 Command2
59000 click LEVEL4 Command1
59750 click LEVEL4 Command2
60500 click LEVEL4 Command1
60750 click LEVEL4 Command4
61250 click LEVEL4 Command2
62500 click LEVEL4 Command1
67250 click LEVEL5 Command1
68000 click LEVEL5 Command3
69500 click LEVEL5 Command2
71250 click LEVEL5 Command4
71750 click LEVEL5 Command3
73000 click LEVEL5 Command4
73500 click LEVEL5 Command2
76250 click LEVEL5 Command3
78750 click LEVEL5 Command2
79000 click LEVEL5 Command4
79750 click LEVEL5 Command3
80500 click LEVEL5 Command4
80750 click LEVEL5 Command2
81000 click LEVEL5 Command3
83000 click LEVEL5 Command4
83250 click LEVEL5 Command2
83750 click LEVEL5 Command1
88500 click LEVEL5 Command2
89750 click LEVEL5 Command3
94250 click LEVEL5 Command1
95500 click LEVEL5 Command2
96000 click LEVEL5 Command1
97500 click LEVEL5 Command2
98250 click LEVEL5 Command3
99250 click LEVEL5 Command1
99750 click LEVEL5 Command3
104250 click LEVEL5 Command1
105000 click LEVEL5 Command3
105250 click LEVEL5 Command1
105750 click LEVEL5 Command3
111750 click LEVEL5 Command2
112750 click LEVEL5 Command1
113250 click LEVEL5 Command2
114000 click LEVEL5 Command3
114250 click LEVEL5 Command4
114500 click LEVEL5 Command2
115250 click LEVEL5 Command3
117000 click LEVEL5 Command4
117250 click LEVEL5 Command2
117750 click LEVEL5 Command1
118500 click LEVEL5 Command2
118750 click LEVEL5 Command4
119250 click LEVEL5 Command4
119750 click LEVEL5 Command3
120500 click LEVEL5 Command4
121000 click LEVEL5 Command2
122250 click LEVEL5 Command3
122750 click LEVEL5 Command2
123500 click LEVEL5 Command3
124750 click LEVEL5 Command1
125500 click LEVEL5 Command2
127250 click LEVEL5 Command4
128000 click LEVEL5 Command1
132500 click LEVEL5 Command2
135000 click LEVEL5 Command4
136250 click LEVEL5 Command3
138000 click LEVEL5 Command4
138250 click LEVEL5 Command2
139000 click LEVEL5 Command1
142250 click LEVEL5 Command2
145000 click LEVEL5 Command3
146000 click LEVEL5 Command4
146250 click LEVEL5 Command2
146750 click LEVEL5 Command1
151500 click LEVEL5 Command2
154250 click LEVEL5 Command4
154750 click LEVEL5 Command1
155250 click LEVEL5 Command2
156250 click LEVEL5 Command4
158500 click LEVEL5 Command3
162250 click LEVEL6 Command2
163250 click LEVEL6 Command4
164750 click LEVEL6 Command1
165250 click LEVEL6 Command2
167250 click LEVEL6 Command4
167750 click LEVEL6 Command3
168250 click LEVEL6 Command4
168750 click LEVEL6 Command2
169750 click LEVEL6 Command1
170750 click LEVEL6 Command4
171250 click LEVEL6 Command3
172250 click LEVEL6 Command1
172750 click LEVEL6 Command2
173250 click LEVEL6 Command3
173500 click LEVEL6 Command2
175000 click LEVEL6 Command1
175250 click LEVEL6 Command2
176250 click LEVEL6 Command3
179500 click LEVEL7 Command4
180000 click LEVEL7 Command2
180500 click LEVEL7 Command1
181000 click LEVEL7 Command2
181500 click LEVEL7 Command4
182500 click LEVEL7 Command4
183000 click LEVEL7 Command4
183500 click LEVEL7 Command1
184000 click LEVEL7 Command2
185000 click LEVEL7 Command1
185500 click LEVEL7 Command2
186000 click LEVEL7 Command3
187000 click LEVEL7 Command4
187500 click LEVEL7 Command4
188000 click LEVEL7 Command2
188500 click LEVEL7 Command1
189000 click LEVEL7 Command3
190000 click LEVEL7 Command2
190500 click LEVEL7 Command3
191000 click LEVEL7 Command4
191500 click LEVEL7 Command4
192000 click LEVEL7 Command4
193000 click LEVEL7 Command2
193500 click LEVEL7 Command1
194000 click LEVEL7 Command2
194500 click LEVEL7 Command4
195000 click LEVEL7 Command3
195250 click LEVEL7 Command4
195500 click LEVEL7 Command2
196250 click LEVEL7 Command3
# The game's last state, as the dump below shows it:
# 201750 shown LEVEL1,LEVEL2,LEVEL3,LEVEL4,LEVEL5,LEVEL6,LEVEL7,Form2
# 201750 LEVEL1 H=-50,301020,0 R=10350,152170 E=1900,1 L2=3338 L3=1 T=Timer2,Timerfall,RFALL,Timer4 B=-
# 201750 LEVEL2 H=-50,322170,0 R=9660,155090 E=1900,1 L2=3241 L3=1 T=Timer2,Timerfall,RFALL,Timer4 B=-
# 201750 LEVEL3 H=-50,360120,0 R=9920,153730 E=1900,1 L2=3332 L3=1 T=Timer2,Timerfall,RFALL,Timer4 B=-
# 201750 LEVEL4 H=-50,443020,0 R=9860,156730 E=1900,1 L2=3335 L3=1 T=Timer2,Timerfall,RFALL,Timer4 B=-
# 201750 LEVEL5 H=9090,4470,1 R=10130,56770 E=1900,1 L2=3364 L3=0 T=Timer2,RFALL,Timer4 B=Command1,Command2,Command3,Command4
# 201750 LEVEL6 H=9090,4370,1 R=10320,39370 E=1900,1 L2=1133 L3=0 T=Timer2,RFALL,Timer7,Timer4 B=Command1,Command2,Command3,Command4
# 201750 LEVEL7 H=8890,920,1 R=8670,4340 E=1900,1 L2=22476 L3=0 T=Timer2,Timerjump,ROBOT,RFALL,Timer7,Timer5 B=Command1,Command2,Command3,Command4
201750 dump
201750 end
)";

}  // namespace ostravel::frontend::tests
