***MENUGROUP=vexo
//
//  澄岭结构快速设计 —— 宿主菜单组（自动绘图）
//  CurScrMenuType 不为 0 时由模块复制为 Vexo.mns 并加载。
//

***POP1
**VEXO_ZDHT
ID_VexoZdht      [自动绘图]
ID_VexoGjjs      [结构计算（主设计程序）]^C^CQXGJJS
ID_VexoLbsd      [新建楼板设计]^C^CQXLBSD
ID_VexoLbop      [打开楼板设计]^C^CQXLBOP
                 [--]
ID_VexoThr       [钢筋拉通]^C^CLESTLTHR
ID_VexoMstb      [钢筋编号管理]^C^CLEMSTB

***POP2
**VEXO_JICHU
ID_VexoJichu     [基础]
ID_VexoZxdj      [独立基础设计]^C^CLGH_ZXDJ
ID_VexoZct       [独立桩承台设计]^C^CLGH_ZCT
ID_VexoDjcz      [地基承载力验算]^C^CLGH_DJCZ

***POP3
**VEXO_QIEHUAN
ID_VexoQiehuan   [菜单]
ID_VexoHtgj      [切换到工具集菜单]^C^CQXHTGJ
ID_VexoMainmnu   [恢复主菜单]^C^CQXMAINMNU
